// The settings file: parsing, the line written, and replacing the file whole.
#include "shell/settings.hpp"

#include "harness.hpp"
#include "screen/console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {


std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(Settings, ParsesSevenIntegersAsScanfWould) {
    const struct {
        std::string text;
        bool valid;
        int first, last;
    } cases[] = {
        {"1 14 48 3 4 132 1 \n", true, 1, 1},
        {"1\n14\n\n48 3\t4 132\r\n1", true, 1, 1},
        {"2 7 112 15 7 143 7 and then some words", true, 2, 7},
        {"+3 1 2 3 4 5 +6", true, 3, 6},
        {"1-2 3 4 5 6 7", false, 0, 0},
        {"1+2 3 4 5 6 7", true, 1, 7},
        {"1 2 3 4 5 6", false, 0, 0},
        {"", false, 0, 0},
        {"colour monitor please", false, 0, 0},
        {"1 2 3 4 5 6 x7", false, 0, 0},
        {"1 2 3 4 5 6 -", false, 0, 0},
        {"1 2 3 4 5 6 - 7", false, 0, 0},
        {std::string("1 2 3\0 4 5 6 7", 13), false, 0, 0},
        {"1 2 3 4 5 6 2147483648", false, 0, 0},
        {"1 2 3 4 5 6 -2147483649", false, 0, 0},
        {"1 2 3 4 5 6 4294967297", false, 0, 0},
        {"1 2 3 4 5 6 99999999999999999999999", false, 0, 0},
        {"1 2 3 4 5 6 0000000000000000000000007", true, 1, 7},
        {"1 2 3 4 5 6 -0", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int values[settings_count] = {};
        EXPECT_EQ(parse_settings(c.text, values), c.valid);
        if (c.valid) {
            EXPECT_EQ(values[0], c.first);
            EXPECT_EQ(values[6], c.last);
        }
    }
}

// Seven integers are not enough: the monitor type must be one the question gives (0 for Esc, 1
// Color, 2 Monochrome, 3 EGA) and each colour an attribute byte, 0 to 255; anything else makes
// the file invalid as six values do.
TEST(Settings, ValuesOutOfRangeMakeTheFileInvalid) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"0 7 112 15 7 143 7", true},     {"3 14 48 3 4 132 1", true},
        {"1 0 0 0 0 0 0", true},          {"1 255 255 255 255 255 255", true},
        {"4 14 48 3 4 132 1", false},     {"-1 14 48 3 4 132 1", false},
        {"1 256 48 3 4 132 1", false},    {"1 14 48 256 4 132 1", false},
        {"1 14 48 3 4 132 -1", false},    {"1 14 48 3 300 132 1", false},
        {"1 14 48 3 4 132 2147483647", false},
        {"0 300 -5 1 2 3 4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int values[settings_count] = {};
        EXPECT_EQ(parse_settings(c.text, values), c.valid);
        temp_dir s;
        std::ofstream(s.path()) << c.text << " \n";
        EXPECT_EQ(read_settings(s.path().c_str(), values),
                  c.valid ? settings_status::valid : settings_status::invalid);
    }
}

TEST(Settings, WritesTheLineWholeAndReadsItBack) {
    temp_dir s;
    const int values[settings_count] = {1, 14, 48, 3, 4, 132, 1};
    ASSERT_TRUE(write_settings(s.path().c_str(), values));
    EXPECT_EQ(contents(s.path()), "1 14 48 3 4 132 1 \n");
    struct stat st;
    ASSERT_EQ(stat(s.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    int back[settings_count] = {};
    EXPECT_EQ(read_settings(s.path().c_str(), back), settings_status::valid);
    EXPECT_EQ(back[5], 132);
    // Nothing is left beside it.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(s.dir)) files += !e.path().empty();
    EXPECT_EQ(files, 1);
}

// A save rewrites the seven values and keeps whatever followed the seventh one, byte for byte
// and however long (past the part that is read to judge the file): the user's notes.
TEST(Settings, ASaveKeepsTheNotesAfterTheValues) {
    const std::string mono = "2 7 112 15 7 143 7";
    const std::string megabyte(1 << 20, 'n');
    const std::string binary("\0\x01\xff\x7f notes\r\n", 12);
    const struct {
        const char* name;
        std::string old_file, new_file;
    } cases[] = {
        {"the program's own line", "1 14 48 3 4 132 1 \n", mono + " \n"},
        {"no line end after the values", "1 14 48 3 4 132 1", mono + " \n"},
        {"lines of notes", "1 14 48 3 4 132 1 \n# kept for the lab PCs\nExam on Tuesday\n",
         mono + " \n# kept for the lab PCs\nExam on Tuesday\n"},
        {"values over several lines, words after them", "1\n14 48\n\n3 4\n132 1 my colours",
         mono + " my colours"},
        {"a megabyte of notes", "1 14 48 3 4 132 1 \n" + megabyte + "end\n",
         mono + " \n" + megabyte + "end\n"},
        {"notes of any bytes", "1 14 48 3 4 132 1" + binary, mono + binary},
        {"an invalid file is not kept", "1 14 48\nnotes", mono + " \n"},
    };
    const int values[settings_count] = {2, 7, 112, 15, 7, 143, 7};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_dir s;
        std::ofstream(s.path(), std::ios::binary) << c.old_file;
        ASSERT_TRUE(write_settings(s.path().c_str(), values));
        EXPECT_TRUE(contents(s.path()) == c.new_file) << contents(s.path()).substr(0, 80);
        int back[settings_count] = {};
        EXPECT_EQ(read_settings(s.path().c_str(), back), settings_status::valid);
        EXPECT_TRUE(std::equal(back, back + settings_count, values));
        // Saved again: the same bytes.
        ASSERT_TRUE(write_settings(s.path().c_str(), values));
        EXPECT_TRUE(contents(s.path()) == c.new_file);
    }
}

TEST(Settings, ReadingMissingEmptyAndInvalidFiles) {
    temp_dir s;
    int values[settings_count];
    EXPECT_EQ(read_settings(s.path().c_str(), values), settings_status::missing);
    std::ofstream(s.path()) << "";
    EXPECT_EQ(read_settings(s.path().c_str(), values), settings_status::empty);
    std::ofstream(s.path()) << "1 2 3";
    EXPECT_EQ(read_settings(s.path().c_str(), values), settings_status::invalid);
    EXPECT_TRUE(delete_settings(s.path().c_str()));
    EXPECT_FALSE(std::filesystem::exists(s.path()));
    EXPECT_TRUE(delete_settings(s.path().c_str())) << "already gone counts as deleted";
}

// Whatever is at the name and is not a regular file is neither read (a FIFO would block), nor
// replaced by a save, nor removed; a file named on the command line that is one is refused with
// its kind named. As root the device is a node of the test's own making (the numbers of
// /dev/null); as another user, who cannot harm it, /dev/null itself through a link.
TEST(Settings, SpecialFilesAreNeverReadReplacedOrRemoved) {
    temp_dir s;
    const struct {
        const char* name;
        std::filesystem::file_type type;
        std::function<bool(const std::string&)> make;
        const char* kind;
    } cases[] = {
        {"a directory", std::filesystem::file_type::directory,
         [](const std::string& p) { return mkdir(p.c_str(), 0755) == 0; }, "a directory"},
        {"a FIFO", std::filesystem::file_type::fifo,
         [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }, "a FIFO"},
        {"a socket", std::filesystem::file_type::socket,
         [](const std::string& p) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
             const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
             close(fd);
             return ok;
         },
         "a socket"},
        {"a character device", std::filesystem::file_type::character,
         [](const std::string& p) {
             if (geteuid() == 0) return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
             return symlink("/dev/null", p.c_str()) == 0;
         },
         "a character device"},
    };
    const int values[settings_count] = {1, 14, 48, 3, 4, 132, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = s.path(c.name);
        ASSERT_TRUE(c.make(path));
        int back[settings_count];
        EXPECT_EQ(read_settings(path.c_str(), back), settings_status::not_regular);
        EXPECT_FALSE(settings_writable(path.c_str()));
        EXPECT_FALSE(write_settings(path.c_str(), values));
        EXPECT_FALSE(delete_settings(path.c_str()));
        EXPECT_TRUE(settings_present(path.c_str()));
        for (const bool strict : {true, false})
            EXPECT_EQ(settings_refusal(path, strict), "quorlix: " + path + ": " + c.kind +
                                                          ", not a QUORLIX settings file; nothing "
                                                          "changed");
        EXPECT_EQ(std::filesystem::status(path).type(), c.type) << "still there, as it was";
    }
    struct stat st;
    ASSERT_EQ(stat(s.path("a character device").c_str(), &st), 0);
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    // Nothing was left beside them.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(s.dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a FIFO", "a character device", "a directory",
                                               "a socket"}));
}

// A file named on the command line is used only when it is missing (created), empty (written) or
// a settings file; anything else is refused, naming it and why, and left byte for byte.
TEST(Settings, AFileNamedOnTheCommandLineThatIsNoSettingsFileIsRefused) {
    temp_dir s;
    const std::string notes = "Shopping: milk, eggs\n1 2 3\n";
    std::ofstream(s.path("notes.txt")) << notes;
    std::ofstream(s.path("six.cfg")) << "1 14 48 3 4 132";
    std::ofstream(s.path("out-of-range.cfg")) << "1 14 48 256 4 132 1 \n";
    std::ofstream(s.path("a-file")) << "1 14 48 3 4 132 1 \n";
    std::ofstream(s.path("empty.cfg")) << "";
    std::ofstream(s.path("valid.cfg")) << "1 14 48 3 4 132 1 \n";
    std::filesystem::create_symlink(s.path("notes.txt"), s.path("link-to-notes"));
    std::filesystem::create_symlink(s.path("valid.cfg"), s.path("link-to-valid"));
    std::filesystem::create_symlink(s.path("new.cfg"), s.path("dangling"));
    std::filesystem::create_symlink(s.path("gone/new.cfg"), s.path("dangling-nowhere"));
    std::filesystem::create_symlink("loop-b", s.path("loop-a"));
    std::filesystem::create_symlink("loop-a", s.path("loop-b"));
    const std::string why = "not a QUORLIX settings file; nothing changed";
    const struct {
        const char* name;
        std::string refusal; // after "quorlix: PATH: "; empty when the file is used
    } cases[] = {
        {"notes.txt", why},
        {"six.cfg", why},
        {"out-of-range.cfg", why},
        {"link-to-notes", why},
        {"empty.cfg", ""},
        {"valid.cfg", ""},
        {"link-to-valid", ""},
        {"missing.cfg", ""},
        {"dangling", ""},
        {"dangling-nowhere", "a symbolic link to " + s.path("gone/new.cfg") +
                                 ", whose directory does not exist; nothing changed"},
        {"loop-a", "Too many levels of symbolic links; nothing changed"},
        // A file that cannot be created is named, with the reason.
        {"no-such-dir/new.cfg", "cannot be created: No such file or directory; nothing changed"},
        {"a-file/new.cfg", "Not a directory; nothing changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const settings_place place = settings_location(s.path(c.name), nullptr, nullptr);
        EXPECT_EQ(place.path, s.path(c.name));
        EXPECT_EQ(place.refusal,
                  c.refusal.empty() ? "" : "quorlix: " + s.path(c.name) + ": " + c.refusal);
    }
    EXPECT_EQ(contents(s.path("notes.txt")), notes) << "looking changes nothing";
    EXPECT_FALSE(std::filesystem::exists(s.path("new.cfg")));
    // The name as given, on one line whatever it holds.
    std::ofstream(s.path("two\nlines")) << "words";
    EXPECT_EQ(settings_refusal(s.path("two\nlines"), true),
              "quorlix: " + s.path("two?lines") + ": " + why);
    if (geteuid() != 0) {
        std::ofstream(s.path("closed.cfg")) << "1 14 48 3 4 132 1 \n";
        std::filesystem::permissions(s.path("closed.cfg"), std::filesystem::perms::none);
        EXPECT_EQ(settings_refusal(s.path("closed.cfg"), true),
                  "quorlix: " + s.path("closed.cfg") + ": Permission denied; nothing changed")
            << "a file that cannot be read is not replaced";
    }
}

// A link at the name (as dotfile managers make them) is followed: the file it ends at is read
// and replaced in its own directory, and the link stays a link; a dangling link is created
// through.
TEST(Settings, ALinkIsFollowedAndTheFileItEndsAtWrittenAtomically) {
    temp_dir s;
    std::filesystem::create_directories(s.dir / "dotfiles");
    std::filesystem::create_directories(s.dir / "home");
    const std::string shared = s.path("dotfiles/quorlix.cfg");
    std::ofstream(shared) << "1 14 48 3 4 132 1 \n";
    // A relative link to a relative link: each taken from its own directory.
    std::filesystem::create_symlink("../dotfiles/quorlix.cfg", s.path("home/settings"));
    std::filesystem::create_symlink("settings", s.path("home/quorlix.cfg"));
    const std::string link = s.path("home/quorlix.cfg");
    int values[settings_count] = {};
    ASSERT_EQ(read_settings(link.c_str(), values), settings_status::valid);
    EXPECT_EQ(values[1], 14);
    const int mono[settings_count] = {2, 7, 112, 15, 7, 143, 7};
    ASSERT_TRUE(write_settings(link.c_str(), mono));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "settings");
    EXPECT_TRUE(std::filesystem::is_symlink(s.path("home/settings")));
    EXPECT_EQ(contents(shared), "2 7 112 15 7 143 7 \n") << "the shared file is written";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir / "dotfiles"),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir / "home"),
                            std::filesystem::directory_iterator()),
              2)
        << "nor beside the links";

    // A dangling link: the file is created at its target, the link kept.
    std::filesystem::create_symlink(s.path("dotfiles/new.cfg"), s.path("home/dangling"));
    EXPECT_EQ(read_settings(s.path("home/dangling").c_str(), values), settings_status::missing);
    EXPECT_TRUE(settings_writable(s.path("home/dangling").c_str()));
    ASSERT_TRUE(write_settings(s.path("home/dangling").c_str(), mono));
    EXPECT_TRUE(std::filesystem::is_symlink(s.path("home/dangling")));
    EXPECT_EQ(contents(s.path("dotfiles/new.cfg")), "2 7 112 15 7 143 7 \n");
    // One into a directory that is not there cannot be written, and makes nothing.
    std::filesystem::create_symlink(s.path("gone/new.cfg"), s.path("home/nowhere"));
    EXPECT_FALSE(settings_writable(s.path("home/nowhere").c_str()));
    EXPECT_FALSE(write_settings(s.path("home/nowhere").c_str(), mono));
    EXPECT_FALSE(std::filesystem::exists(s.dir / "gone"));

    // Deleting an invalid file through a link removes the file it ends at, not the link.
    std::ofstream(shared) << "junk";
    EXPECT_TRUE(delete_settings(link.c_str()));
    EXPECT_FALSE(std::filesystem::exists(shared));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// Temporary files of saves that were killed are removed at start-up and before each save, but
// only those of processes that are gone: a live process's file (it may be writing it now), names
// that only look alike, and anything that is not a regular file stay.
TEST(Settings, StaleTemporaryFilesOfDeadProcessesAreRemovedAndNothingElse) {
    // A process that has ended (and been waited for), and one that runs until the test ends.
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const pid_t live = fork();
    if (live == 0) {
        pause();
        _exit(0);
    }
    temp_dir s;
    const std::string d = std::to_string(dead), l = std::to_string(live),
                      own = std::to_string(getpid());
    const std::vector<std::string> stale = {"quorlix.cfg.new-" + d + "-0",
                                            "quorlix.cfg.new-" + d + "-12",
                                            "quorlix.cfg.new-" + own + "-3"};
    const std::vector<std::string> kept = {
        "quorlix.cfg",          "quorlix.cfg.new-" + l + "-0",       "quorlix.cfg.new-" + d,
        "quorlix.cfg.new-" + d + "-0.bak", "quorlix.cfg.new-" + d + "-",
        "quorlix.cfg.new-x" + d + "-0",    "quorlix.cfg.old-" + d + "-0",
        "other.cfg.new-" + d + "-0",       "quorlix.cfg.new-1-0"};
    const auto make_all = [&] {
        for (const auto& name : stale) std::ofstream(s.path(name)) << "1 2 3";
        for (const auto& name : kept) std::ofstream(s.path(name)) << "1 14 48 3 4 132 1 \n";
    };
    make_all();
    // A directory with a stale name is not a file this program made.
    std::filesystem::create_directory(s.path("quorlix.cfg.new-" + d + "-7"));
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(s.dir))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    std::vector<std::string> want = kept;
    want.push_back("quorlix.cfg.new-" + d + "-7");
    std::sort(want.begin(), want.end());

    remove_stale_temporaries(s.path().c_str());
    EXPECT_EQ(names(), want) << "at start-up";
    for (const auto& name : kept)
        EXPECT_EQ(contents(s.path(name)), "1 14 48 3 4 132 1 \n") << name;

    make_all();
    const int values[settings_count] = {2, 7, 112, 15, 7, 143, 7};
    ASSERT_TRUE(write_settings(s.path().c_str(), values));
    EXPECT_EQ(names(), want) << "before a save";
    EXPECT_EQ(contents(s.path("quorlix.cfg.new-" + l + "-0")), "1 14 48 3 4 132 1 \n");

    kill(live, SIGKILL);
    waitpid(live, nullptr, 0);
}

TEST(Settings, AnUnwritableDirectoryFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    temp_dir s;
    std::ofstream(s.path()) << "1 14 48 3 4 132 1 \n";
    std::filesystem::permissions(s.dir, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::owner_exec);
    const int values[settings_count] = {2, 7, 112, 15, 7, 143, 7};
    EXPECT_FALSE(settings_writable(s.path().c_str()));
    EXPECT_FALSE(write_settings(s.path().c_str(), values));
    EXPECT_EQ(contents(s.path()), "1 14 48 3 4 132 1 \n");
}

// A backend that keeps its files elsewhere (the browser's storage) is told of every change to the
// file, and only of real ones, so it saves what the program wrote.
TEST(Settings, EveryChangeOfTheFileIsToldToTheBackend) {
    struct counting_backend final : console_backend {
        int changes = 0;
        int wait_key(const console_state&, int[2]) override { return 0; }
        [[noreturn]] void end(const console_state&, int, bool) override { std::abort(); }
        bool files_changed() override {
            ++changes;
            return true;
        }
    } backend;
    set_console_backend(&backend);
    temp_dir s;
    const int values[settings_count] = {1, 14, 48, 3, 4, 132, 1};
    const struct {
        const char* what;
        bool (*change)(const std::string& path, const int* values);
        std::string path;
        bool ok;
        int changes;
    } steps[] = {
        {"write", [](const std::string& p, const int* v) { return write_settings(p.c_str(), v); },
         s.path(), true, 1},
        {"write again",
         [](const std::string& p, const int* v) { return write_settings(p.c_str(), v); }, s.path(),
         true, 2},
        {"delete", [](const std::string& p, const int*) { return delete_settings(p.c_str()); },
         s.path(), true, 3},
        {"delete a missing file",
         [](const std::string& p, const int*) { return delete_settings(p.c_str()); }, s.path(),
         true, 3},
        {"write into a missing directory",
         [](const std::string& p, const int* v) { return write_settings(p.c_str(), v); },
         (s.dir / "gone" / "quorlix.cfg").string(), false, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.change(step.path, values), step.ok);
        EXPECT_EQ(backend.changes, step.changes);
    }
    set_console_backend(nullptr);
}

// Where the settings go. A quorlix.cfg in the working directory that is a regular file is used
// whatever it holds (an invalid one is replaced after the monitor question); one that is not a
// regular file, or cannot be read, is left alone and the configuration directory used instead,
// where such a file refuses the start.
TEST(Settings, TheLocationInOrderOfPreference) {
    temp_dir s;
    for (const char* dir : {"directory", "fifo", "empty", "junk", "link", "dangling", "nowhere",
                            "taken/quorlix", "taken-home"})
        std::filesystem::create_directories(s.dir / dir);
    std::filesystem::create_directories(s.dir / "directory" / "quorlix.cfg");
    mkfifo(s.path("fifo/quorlix.cfg").c_str(), 0644);
    std::ofstream(s.path("junk/quorlix.cfg")) << "junk";
    std::ofstream(s.path("shared.cfg")) << "1 14 48 3 4 132 1 \n";
    std::filesystem::create_symlink(s.path("shared.cfg"), s.path("link/quorlix.cfg"));
    std::filesystem::create_symlink(s.path("new.cfg"), s.path("dangling/quorlix.cfg"));
    std::filesystem::create_symlink(s.path("gone/new.cfg"), s.path("nowhere/quorlix.cfg"));
    std::filesystem::create_directories(s.dir / "taken/quorlix/quorlix.cfg");
    std::ofstream(s.path("file")) << "not a directory";
    const std::string xdg = s.path("xdg"), home = s.path("home"), file = s.path("file"),
                      taken = s.path("taken"), in_xdg = xdg + "/quorlix/quorlix.cfg";
    const std::string taken_refusal = "quorlix: " + taken +
                                      "/quorlix/quorlix.cfg: a directory, not a QUORLIX settings "
                                      "file; nothing changed";
    const struct {
        const char* what;
        std::string dir, config;
        const char *xdg, *home;
        std::string want, refusal;
    } cases[] = {
        {"the file named on the command line", s.path("empty"), s.path("named.cfg"), xdg.c_str(),
         home.c_str(), s.path("named.cfg"), ""},
        {"a named file that cannot be created", s.path("empty"), "/any/where.cfg", xdg.c_str(),
         home.c_str(), "/any/where.cfg",
         "quorlix: /any/where.cfg: cannot be created: No such file or directory; nothing changed"},
        {"a working directory where it can be created", s.path("empty"), "", xdg.c_str(),
         home.c_str(), "quorlix.cfg", ""},
        {"an invalid regular file in the working directory", s.path("junk"), "", xdg.c_str(),
         home.c_str(), "quorlix.cfg", ""},
        {"a link to a file", s.path("link"), "", xdg.c_str(), home.c_str(), "quorlix.cfg", ""},
        {"a dangling link", s.path("dangling"), "", xdg.c_str(), home.c_str(), "quorlix.cfg", ""},
        {"a dangling link into no directory", s.path("nowhere"), "", xdg.c_str(), home.c_str(),
         in_xdg, ""},
        {"a directory named quorlix.cfg", s.path("directory"), "", xdg.c_str(), home.c_str(),
         in_xdg, ""},
        {"a FIFO named quorlix.cfg", s.path("fifo"), "", xdg.c_str(), home.c_str(), in_xdg, ""},
        {"XDG_CONFIG_HOME", "/proc", "", xdg.c_str(), home.c_str(), in_xdg, ""},
        {"HOME when XDG_CONFIG_HOME is unset", "/proc", "", nullptr, home.c_str(),
         home + "/.config/quorlix/quorlix.cfg", ""},
        {"HOME when XDG_CONFIG_HOME is empty", "/proc", "", "", home.c_str(),
         home + "/.config/quorlix/quorlix.cfg", ""},
        {"HOME when XDG_CONFIG_HOME is relative", "/proc", "", "xdg", home.c_str(),
         home + "/.config/quorlix/quorlix.cfg", ""},
        {"a directory at the configuration directory's file", s.path("directory"), "",
         taken.c_str(), home.c_str(), taken + "/quorlix/quorlix.cfg", taken_refusal},
        {"no place: XDG_CONFIG_HOME under a regular file", "/proc", "", file.c_str(), home.c_str(),
         "", ""},
        {"no place: HOME under a regular file", "/proc", "", nullptr, file.c_str(), "", ""},
        {"no place: HOME relative", "/proc", "", nullptr, "home", "", ""},
        {"no place: neither variable", "/proc", "", nullptr, nullptr, "", ""},
    };
    const std::filesystem::path old = std::filesystem::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::current_path(c.dir);
        const settings_place place = settings_location(c.config, c.xdg, c.home);
        EXPECT_EQ(place.path, c.want);
        EXPECT_EQ(place.refusal, c.refusal);
        std::filesystem::current_path(old);
    }
    // Looking leaves nothing behind but the directory the file will be kept in, and what was
    // there before, as it was.
    EXPECT_FALSE(std::filesystem::exists(s.dir / "empty" / "quorlix.cfg"));
    EXPECT_FALSE(std::filesystem::exists(s.path("new.cfg")));
    EXPECT_TRUE(std::filesystem::is_empty(xdg + "/quorlix"));
    EXPECT_TRUE(std::filesystem::is_directory(s.dir / "directory" / "quorlix.cfg"));
    EXPECT_TRUE(std::filesystem::is_fifo(s.path("fifo/quorlix.cfg")));
    EXPECT_EQ(contents(s.path("junk/quorlix.cfg")), "junk");

    // One the user cannot read is left alone too (root reads any file).
    if (geteuid() != 0) {
        std::filesystem::create_directories(s.dir / "closed");
        std::ofstream(s.path("closed/quorlix.cfg")) << "1 14 48 3 4 132 1 \n";
        std::filesystem::permissions(s.path("closed/quorlix.cfg"), std::filesystem::perms::none);
        std::filesystem::current_path(s.dir / "closed");
        const settings_place place = settings_location("", xdg.c_str(), home.c_str());
        std::filesystem::current_path(old);
        EXPECT_EQ(place.path, in_xdg);
        EXPECT_EQ(place.refusal, "");
        std::filesystem::permissions(s.path("closed/quorlix.cfg"), std::filesystem::perms::owner_read);
        EXPECT_EQ(contents(s.path("closed/quorlix.cfg")), "1 14 48 3 4 132 1 \n");
    }
}

// Only the first settings_max_bytes are read: the seven values are judged from them, and
// whatever follows, however long, is ignored; the file is left as it is.
TEST(Settings, TextAfterTheSeventhValueIsIgnoredHoweverLong) {
    const std::string line = "1 14 48 3 4 132 1 ";
    const std::string lead(settings_max_bytes - 14, ' '); // "1 2 3 4 5 6 78" then ends the prefix
    const struct {
        const char* name;
        std::string file;
        settings_status status;
        int last;
    } cases[] = {
        {"a line and a prefix's worth of blanks", line + std::string(settings_max_bytes, ' '),
         settings_status::valid, 1},
        {"a line and a megabyte of notes", line + "\n" + std::string(1 << 20, 'n'),
         settings_status::valid, 1},
        {"a line and a megabyte of digits", line + std::string(1 << 20, '7'),
         settings_status::valid, 1},
        {"the seventh value ends with the prefix and the file", lead + "1 2 3 4 5 6 78",
         settings_status::valid, 78},
        {"the seventh value ends with the prefix, a blank follows", lead + "1 2 3 4 5 6 78 notes",
         settings_status::valid, 78},
        {"the seventh value ends with the prefix, a letter follows", lead + "1 2 3 4 5 6 78x",
         settings_status::valid, 78},
        {"the seventh value goes on past the prefix", lead + "1 2 3 4 5 6 789",
         settings_status::invalid, 0},
        {"the values do not all stand in the prefix", std::string(settings_max_bytes, ' ') + line,
         settings_status::invalid, 0},
        {"six values and a megabyte of notes", "1 2 3 4 5 6 " + std::string(1 << 20, 'n'),
         settings_status::invalid, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_dir s;
        std::ofstream(s.path(), std::ios::binary) << c.file;
        int values[settings_count] = {};
        EXPECT_EQ(read_settings(s.path().c_str(), values), c.status);
        if (c.status == settings_status::valid) {
            EXPECT_EQ(values[6], c.last);
        }
        EXPECT_TRUE(contents(s.path()) == c.file) << "reading leaves the file as it is";
    }
}
