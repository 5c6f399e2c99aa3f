#include "cli/command_line.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

TEST(CommandLine, OptionsAndOperands)
{
    struct Case {
        std::vector<std::string> arguments;
        bool ignoreCase, subdirectories, countOnly;
        std::string term, directory;
    };
    const std::vector<Case> cases = {
        {{"PRINT"}, false, false, false, "PRINT", "."},
        {{"-i", "print", "lst"}, true, false, false, "print", "lst"},
        {{"--ignore-case", "--subdirectories", "--count", "x"}, true, true, true, "x", "."},
        {{"-irc", "x", "/srv"}, true, true, true, "x", "/srv"},
        {{"x", "-r", "dir"}, false, true, false, "x", "dir"},
        {{"--", "-r", "dir"}, false, false, false, "-r", "dir"},
        {{"-", "dir"}, false, false, false, "-", "dir"},
        {{"", "dir"}, false, false, false, "", "dir"},
        {{"a b ", "-c"}, false, false, true, "a b ", "."},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.request) << c.arguments[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.request->ignoreCase, c.ignoreCase) << c.arguments[0];
        EXPECT_EQ(parsed.request->subdirectories, c.subdirectories) << c.arguments[0];
        EXPECT_EQ(parsed.request->countOnly, c.countOnly) << c.arguments[0];
        EXPECT_EQ(parsed.request->term, c.term);
        EXPECT_EQ(parsed.request->directory, c.directory);
    }
}

TEST(CommandLine, OutputOptions)
{
    struct Case {
        std::vector<std::string> arguments;
        bool lines, nullAfterName, noMessages;
        ColourWhen colour;
    };
    const std::vector<Case> cases = {
        {{"x"}, false, false, false, ColourWhen::Auto},
        {{"-n0s", "x"}, true, true, true, ColourWhen::Auto},
        {{"--lines", "--null", "--no-messages", "x"}, true, true, true, ColourWhen::Auto},
        {{"--color=always", "x"}, false, false, false, ColourWhen::Always},
        {{"--colour=never", "x"}, false, false, false, ColourWhen::Never},
        {{"--color=never", "--color", "x"}, false, false, false, ColourWhen::Auto},
        {{"--color=always", "--color=auto", "x"}, false, false, false, ColourWhen::Auto},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.request) << c.arguments[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.request->lines, c.lines) << c.arguments[0];
        EXPECT_EQ(parsed.request->nullAfterName, c.nullAfterName) << c.arguments[0];
        EXPECT_EQ(parsed.request->noMessages, c.noMessages) << c.arguments[0];
        EXPECT_EQ(parsed.request->colour, c.colour) << c.arguments[0];
    }
}

TEST(CommandLine, WrongCallsSayWhatIsWrong)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "kein Suchbegriff"},
        {{"-r"}, "kein Suchbegriff"},
        {{"-x", "PRINT"}, "-x"},
        {{"--ignore", "PRINT"}, "--ignore"},
        {{"-iq", "PRINT"}, "-iq"},
        {{"PRINT", "a", "b"}, "b"},
        {{"-c", "-n", "PRINT"}, "-c und -n"},
        {{"--color=bunt", "PRINT"}, "--color=bunt"},
        {{"--color=", "PRINT"}, "--color="},
        {{"--colors", "PRINT"}, "--colors"},
    };
    for (const auto& [arguments, named] : cases) {
        const auto parsed = parseCommandLine(arguments);
        EXPECT_FALSE(parsed.request);
        EXPECT_NE(parsed.error.find(named), std::string::npos) << parsed.error;
    }
}

TEST(CommandLine, NumberOfThreads)
{
    const std::vector<std::pair<std::vector<std::string>, unsigned>> cases = {
        {{"x"}, 0u},
        {{"-j", "4", "x"}, 4u},
        {{"-j1", "x"}, 1u},
        {{"x", "--threads", "3"}, 3u},
        {{"--threads=16", "-r", "x", "dir"}, 16u},
    };
    for (const auto& [arguments, threads] : cases) {
        const auto parsed = parseCommandLine(arguments);
        ASSERT_TRUE(parsed.request) << parsed.error;
        EXPECT_EQ(parsed.request->threads, threads) << arguments[0];
        EXPECT_EQ(parsed.request->term, "x");
    }
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"-j", "0", "x"}, {"-j", "x"},
                                                  {"x", "-j"}, {"--threads=", "x"}, {"-j1x", "x"}}) {
        const auto parsed = parseCommandLine(wrong);
        EXPECT_FALSE(parsed.request) << wrong[0] << " " << wrong[1];
        EXPECT_EQ(parsed.error.rfind("-j erwartet eine Zahl", 0), 0u) << parsed.error;
    }
}

TEST(CommandLine, HelpDescribesEveryOption)
{
    const std::string usage = usageText();
    for (const char* option : {"-i", "--ignore-case", "-r", "--subdirectories", "-c", "--count", "-n", "--lines", "-0",
                               "--null", "--color", "always", "never", "NO_COLOR", "-s", "--no-messages",
                               "--version", "--"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_TRUE(parseCommandLine({"--help"}).request->help);
    EXPECT_TRUE(parseCommandLine({"--version"}).request->version);
}

} // namespace
} // namespace qen
