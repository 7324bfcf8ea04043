// The command line: help, version, the settings file, the mouse, and mistakes.
#include "shell/options.hpp"
#include "shell/version.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

program_options parse(std::vector<const char*> args, const char* mouse = nullptr) {
    args.insert(args.begin(), "quorlix");
    return parse_options(static_cast<int>(args.size()), args.data(), mouse);
}

const std::string version_line = std::string("quorlix ") + QUORLIX_VERSION + "\n";
const std::string try_help = "Try 'quorlix --help' for more information.\n";

} // namespace

TEST(Options, HelpAndVersionPrintAndEndWithStatusZero) {
    const struct {
        std::vector<const char*> args;
        bool help;
    } cases[] = {
        {{"-h"}, true},
        {{"--help"}, true},
        {{"-V"}, false},
        {{"--version"}, false},
        {{"words", "--help", "--version"}, true},
        {{"--no-mouse", "-Vh"}, false},
        {{"--config", "x.cfg", "-hV"}, true},
        {{"--version", "--bogus"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const program_options o = parse(c.args);
        EXPECT_FALSE(o.run);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        if (c.help)
            EXPECT_EQ(o.out.rfind("Usage: quorlix [OPTION]...\n", 0), 0u) << o.out;
        else
            EXPECT_EQ(o.out, version_line);
    }
    EXPECT_EQ(version_line, "quorlix 3.1a\n") << "the version the title banner shows";
}

TEST(Options, TheHelpSaysTheOptionsKeysAndWhereTheSettingsAre) {
    const std::string help = parse({"--help"}).out;
    for (const char* text :
         {"-h, --help", "-V, --version", "--config FILE", "--no-mouse", "QUORLIX_MOUSE=0",
          "--ascii-plots",
          "F1 or ?       help on every screen", "F2            a plot of the result", "Shift+drag",
          "quorlix.cfg in the\nworking directory", "$XDG_CONFIG_HOME/quorlix/quorlix.cfg",
          "~/.config/quorlix/quorlix.cfg", "NO_COLOR", "ESCDELAY", "man quorlix"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    size_t start = 0;
    for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

TEST(Options, MistakesNameTheOptionOnStderrAndEndWithStatusTwo) {
    const struct {
        std::vector<const char*> args;
        std::string first_line;
    } cases[] = {
        {{"--bogus"}, "quorlix: unrecognized option '--bogus'\n"},
        {{"--help=yes"}, "quorlix: option '--help' doesn't allow an argument\n"},
        {{"--hel"}, "quorlix: unrecognized option '--hel'\n"},
        {{"-x"}, "quorlix: invalid option -- 'x'\n"},
        {{"-hx"}, ""},
        {{"-Vx"}, ""},
        {{"-xh"}, "quorlix: invalid option -- 'x'\n"},
        {{"--config"}, "quorlix: option '--config' requires an argument\n"},
        {{"--config="}, "quorlix: option '--config' needs a file name\n"},
        {{"--config", ""}, "quorlix: option '--config' needs a file name\n"},
        {{"--no-mouse", "--mouse"}, "quorlix: unrecognized option '--mouse'\n"},
        {{"--ascii-plots=yes"}, "quorlix: option '--ascii-plots' doesn't allow an argument\n"},
        {{"--ascii"}, "quorlix: unrecognized option '--ascii'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const program_options o = parse(c.args);
        EXPECT_FALSE(o.run);
        if (c.first_line.empty()) {
            // An option that ends the parsing comes first: what follows is not looked at.
            EXPECT_EQ(o.status, 0);
            continue;
        }
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.first_line + try_help);
    }
}

TEST(Options, TheRunTakesTheSettingsFileTheMouseAndThePlotsAndIgnoresTheRest) {
    const struct {
        std::vector<const char*> args;
        const char* mouse_variable;
        std::string config;
        bool mouse;
        bool braille = true;
    } cases[] = {
        {{}, nullptr, "", true},
        {{"anything", "-", "at", "all"}, nullptr, "", true},
        {{"--config", "my.cfg"}, nullptr, "my.cfg", true},
        {{"--config=/tmp/a=b.cfg"}, nullptr, "/tmp/a=b.cfg", true},
        {{"--config", "--help"}, nullptr, "--help", true},
        {{"--config", "one", "--config", "two"}, nullptr, "two", true},
        {{"--no-mouse"}, nullptr, "", false},
        {{}, "0", "", false},
        {{}, "1", "", true},
        {{}, "", "", true},
        {{"--", "--help", "-V", "--bogus"}, nullptr, "", true},
        {{"--no-mouse", "--", "--config", "x"}, nullptr, "", false},
        {{"--ascii-plots"}, nullptr, "", true, false},
        {{"--ascii-plots", "--no-mouse", "--config", "c"}, nullptr, "c", false, false},
        {{"--", "--ascii-plots"}, nullptr, "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        const program_options o = parse(c.args, c.mouse_variable);
        EXPECT_TRUE(o.run);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.config, c.config);
        EXPECT_EQ(o.terminal.mouse, c.mouse);
        EXPECT_EQ(o.terminal.braille, c.braille);
    }
}
