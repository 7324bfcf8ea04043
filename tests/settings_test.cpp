// The settings file: parsing, the line written, and replacing the file whole.
#include "shell/settings.hpp"

#include "screen/console.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct scratch {
    std::filesystem::path dir;
    scratch() {
        char name[] = "/tmp/quorlix-settings-XXXXXX";
        dir = mkdtemp(name);
    }
    ~scratch() {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const char* name = "quorlix.cfg") const { return (dir / name).string(); }
};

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
        {"0 300 -5 1 2 3 4", true, 0, 4},
        {"1\n14\n\n48 3\t4 132\r\n1", true, 1, 1},
        {"2 7 112 15 7 143 7 and then some words", true, 2, 7},
        {"+3 1 2 3 4 5 -6", true, 3, -6},
        {"1-2 3 4 5 6 7", true, 1, 7},
        {"1 2 3 4 5 6", false, 0, 0},
        {"", false, 0, 0},
        {"colour monitor please", false, 0, 0},
        {"1 2 3 4 5 6 x7", false, 0, 0},
        {"1 2 3 4 5 6 -", false, 0, 0},
        {"1 2 3 4 5 6 - 7", false, 0, 0},
        {std::string("1 2 3\0 4 5 6 7", 13), false, 0, 0},
        {"1 2 3 4 5 6 2147483647", true, 1, 2147483647},
        {"1 2 3 4 5 6 -2147483648", true, 1, -2147483648},
        {"1 2 3 4 5 6 2147483648", false, 0, 0},
        {"1 2 3 4 5 6 -2147483649", false, 0, 0},
        {"1 2 3 4 5 6 4294967297", false, 0, 0},
        {"1 2 3 4 5 6 99999999999999999999999", false, 0, 0},
        {"1 2 3 4 5 6 0000000000000000000000007", true, 1, 7},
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

TEST(Settings, WritesTheLineWholeAndReadsItBack) {
    scratch s;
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

TEST(Settings, ReadingMissingInvalidHugeAndNonRegularFiles) {
    scratch s;
    int values[settings_count];
    EXPECT_EQ(read_settings(s.path().c_str(), values), settings_status::missing);
    std::ofstream(s.path()) << "1 2 3";
    EXPECT_EQ(read_settings(s.path().c_str(), values), settings_status::invalid);
    std::filesystem::remove(s.path());
    ASSERT_EQ(mkfifo(s.path().c_str(), 0644), 0);
    EXPECT_EQ(read_settings(s.path().c_str(), values), settings_status::invalid)
        << "a FIFO neither blocks nor counts as a file";
    EXPECT_TRUE(delete_settings(s.path().c_str()));
    EXPECT_FALSE(std::filesystem::exists(s.path()));
    EXPECT_TRUE(delete_settings(s.path().c_str())) << "already gone counts as deleted";
}

TEST(Settings, ASymbolicLinkIsReplacedNotFollowed) {
    scratch s;
    const std::string target = s.path("target");
    std::ofstream(target) << "precious";
    std::filesystem::create_symlink(target, s.path());
    const int values[settings_count] = {2, 7, 112, 15, 7, 143, 7};
    ASSERT_TRUE(write_settings(s.path().c_str(), values));
    EXPECT_EQ(contents(target), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(s.path()));
    EXPECT_EQ(contents(s.path()), "2 7 112 15 7 143 7 \n");
}

TEST(Settings, AnUnwritableDirectoryFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    scratch s;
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
        void files_changed() override { ++changes; }
    } backend;
    set_console_backend(&backend);
    scratch s;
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

TEST(Settings, TheLocationInOrderOfPreference) {
    scratch s;
    std::filesystem::create_directories(s.dir / "work" / "quorlix.cfg");
    std::filesystem::create_directories(s.dir / "empty");
    std::ofstream(s.path("file")) << "not a directory";
    const std::string xdg = s.path("xdg"), home = s.path("home"), file = s.path("file");
    const struct {
        const char* what;
        std::string dir, config;
        const char *xdg, *home;
        std::string want;
    } cases[] = {
        {"the file named on the command line", s.path("empty"), "/any/where.cfg", xdg.c_str(),
         home.c_str(), "/any/where.cfg"},
        {"anything named quorlix.cfg in the working directory", s.path("work"), "", xdg.c_str(),
         home.c_str(), "quorlix.cfg"},
        {"a working directory where it can be created", s.path("empty"), "", xdg.c_str(),
         home.c_str(), "quorlix.cfg"},
        {"XDG_CONFIG_HOME", "/proc", "", xdg.c_str(), home.c_str(), xdg + "/quorlix/quorlix.cfg"},
        {"HOME when XDG_CONFIG_HOME is unset", "/proc", "", nullptr, home.c_str(),
         home + "/.config/quorlix/quorlix.cfg"},
        {"HOME when XDG_CONFIG_HOME is empty", "/proc", "", "", home.c_str(),
         home + "/.config/quorlix/quorlix.cfg"},
        {"HOME when XDG_CONFIG_HOME is relative", "/proc", "", "xdg", home.c_str(),
         home + "/.config/quorlix/quorlix.cfg"},
        {"no place: XDG_CONFIG_HOME under a regular file", "/proc", "", file.c_str(), home.c_str(),
         ""},
        {"no place: HOME under a regular file", "/proc", "", nullptr, file.c_str(), ""},
        {"no place: HOME relative", "/proc", "", nullptr, "home", ""},
        {"no place: neither variable", "/proc", "", nullptr, nullptr, ""},
    };
    const std::filesystem::path old = std::filesystem::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::current_path(c.dir);
        EXPECT_EQ(settings_location(c.config, c.xdg, c.home), c.want);
        std::filesystem::current_path(old);
    }
    // Looking leaves nothing behind but the directory the file will be kept in.
    EXPECT_FALSE(std::filesystem::exists(s.dir / "empty" / "quorlix.cfg"));
    EXPECT_TRUE(std::filesystem::is_empty(xdg + "/quorlix"));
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
        scratch s;
        std::ofstream(s.path(), std::ios::binary) << c.file;
        int values[settings_count] = {};
        EXPECT_EQ(read_settings(s.path().c_str(), values), c.status);
        if (c.status == settings_status::valid) {
            EXPECT_EQ(values[6], c.last);
        }
        EXPECT_TRUE(contents(s.path()) == c.file) << "reading leaves the file as it is";
    }
}
