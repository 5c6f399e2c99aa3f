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

TEST(CommandLine, WrongCallsSayWhatIsWrong)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "kein Suchbegriff"},
        {{"-r"}, "kein Suchbegriff"},
        {{"-x", "PRINT"}, "-x"},
        {{"--ignore", "PRINT"}, "--ignore"},
        {{"-iq", "PRINT"}, "-iq"},
        {{"PRINT", "a", "b"}, "b"},
    };
    for (const auto& [arguments, named] : cases) {
        const auto parsed = parseCommandLine(arguments);
        EXPECT_FALSE(parsed.request);
        EXPECT_NE(parsed.error.find(named), std::string::npos) << parsed.error;
    }
}

TEST(CommandLine, HelpDescribesEveryOption)
{
    const std::string usage = usageText();
    for (const char* option : {"-i", "--ignore-case", "-r", "--subdirectories", "-c", "--count", "--version", "--"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_TRUE(parseCommandLine({"--help"}).request->help);
    EXPECT_TRUE(parseCommandLine({"--version"}).request->version);
}

} // namespace
} // namespace qen
