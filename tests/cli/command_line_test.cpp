/*
 * Feeds argument lists, without a program name, to parseCommandLine and compares the outcome with
 * tables of expected values. A call that can be understood yields a request, whose fields are
 * checked one by one; a wrong call yields no request and an error text. The tests assert that the
 * request is there before they read it, and print the error if it is not. Two more tests hold the
 * help text to its width and to the table of options, so a new option has to appear in both.
 */
#include "cli/command_line.h"
#include "cli/command_options.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

// Without -e the first operand is the term and the rest are places; with -e all operands are
// places. No place at all means the current directory, given as a single dot.
TEST(CommandLine, OptionsAndOperands)
{
    using Places = std::vector<std::string>;
    // Rows are filled in by position, so a new member has to be added at the same place in every
    // row.
    struct Case {
        std::vector<std::string> arguments;
        bool ignoreCase, subdirectories, countOnly;
        std::string term;
        Places places;
    };
    // Options may stand after operands, and -- ends them, so the -r behind it is a term. A lone -
    // or an empty argument counts as an operand. In -ie-r the i is a flag and e takes the rest,
    // -r, as its term; the separate -r after it is then the option for subdirectories.
    const std::vector<Case> cases = {
        {{"PRINT"}, false, false, false, "PRINT", {"."}},
        {{"-i", "print", "lst"}, true, false, false, "print", {"lst"}},
        {{"--ignore-case", "--subdirectories", "--count", "x"}, true, true, true, "x", {"."}},
        {{"-irc", "x", "/srv"}, true, true, true, "x", {"/srv"}},
        {{"x", "-r", "dir"}, false, true, false, "x", {"dir"}},
        {{"--", "-r", "dir"}, false, false, false, "-r", {"dir"}},
        {{"-", "dir"}, false, false, false, "-", {"dir"}},
        {{"", "dir"}, false, false, false, "", {"dir"}},
        {{"a b ", "-c"}, false, false, true, "a b ", {"."}},
        {{"x", "b", "a", "A.LST"}, false, false, false, "x", {"b", "a", "A.LST"}},
        {{"-e", "-1", "a", "b"}, false, false, false, "-1", {"a", "b"}},
        {{"a", "-e", "-1"}, false, false, false, "-1", {"a"}},
        {{"-ie-r", "-r"}, true, true, false, "-r", {"."}},
        {{"-e", "", "d"}, false, false, false, "", {"d"}},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.request) << c.arguments[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.request->ignoreCase, c.ignoreCase) << c.arguments[0];
        EXPECT_EQ(parsed.request->subdirectories, c.subdirectories) << c.arguments[0];
        // False says only that the output is not Count; which other mode it is gets checked in
        // WhatIsWritten.
        EXPECT_EQ(parsed.request->output == OutputMode::Count, c.countOnly) << c.arguments[0];
        // The flag in a TermSource is false for a term written in the call and true for one named
        // by -f. The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(parsed.request->terms, (std::vector<TermSource>{{false, c.term}}));
        EXPECT_EQ(parsed.request->places, c.places);
    }
}

// Context options switch on line output by themselves, without -n, and so does --json.
TEST(CommandLine, WordsContextMaximumQuietAndJson)
{
    struct Case {
        std::vector<std::string> arguments;
        bool wholeWord, lines;
        std::size_t before, after;
        // Empty when no maximum was given, which differs from -m0, where the maximum is a real 0.
        std::optional<std::uint64_t> maxCount;
        bool quiet, json;
    };
    // -C fills in only the sides that -A and -B leave open: -A 1 with -C 3 gives 3 lines before
    // and 1 after, and an explicit 0 counts as set. A value may be joined to its letter, even at
    // the end of a group: -wnC2 is -w, -n and -C 2. A long name may be cut short while it stays
    // unique, as in --cont=2.
    const std::vector<Case> cases = {
        {{"x"}, false, false, 0, 0, std::nullopt, false, false},
        {{"-w", "x"}, true, false, 0, 0, std::nullopt, false, false},
        {{"--word", "-n", "x"}, true, true, 0, 0, std::nullopt, false, false},
        {{"-A", "2", "x"}, false, true, 0, 2, std::nullopt, false, false},
        {{"-B3", "x"}, false, true, 3, 0, std::nullopt, false, false},
        {{"-C", "1", "x"}, false, true, 1, 1, std::nullopt, false, false},
        {{"-wnC2", "x"}, true, true, 2, 2, std::nullopt, false, false},
        {{"-C2", "-A", "0", "x"}, false, true, 2, 0, std::nullopt, false, false},
        // Explicit -A and -B win over -C, whatever the order.
        {{"-A", "1", "-C", "3", "x"}, false, true, 3, 1, std::nullopt, false, false},
        {{"-B0", "--context=2", "x"}, false, true, 0, 2, std::nullopt, false, false},
        {{"--after-context", "4", "--before-context=5", "x"}, false, true, 5, 4, std::nullopt, false, false},
        {{"--cont=2", "x"}, false, true, 2, 2, std::nullopt, false, false},
        {{"-n", "--json", "x"}, false, true, 0, 0, std::nullopt, false, true},
        {{"-m", "1", "x"}, false, false, 0, 0, 1u, false, false},
        {{"-m0", "x"}, false, false, 0, 0, 0u, false, false},
        {{"--max-count=7", "-n", "x"}, false, true, 0, 0, 7u, false, false},
        {{"--max-count", "7", "x"}, false, false, 0, 0, 7u, false, false},
        {{"-q", "x"}, false, false, 0, 0, std::nullopt, true, false},
        {{"--quiet", "-c", "x"}, false, false, 0, 0, std::nullopt, true, false},
        {{"--json", "x"}, false, true, 0, 0, std::nullopt, false, true},
        {{"--json", "-C", "1", "x"}, false, true, 1, 1, std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.request) << c.arguments[0] << ": " << parsed.error;
        const SearchRequest& r = *parsed.request;
        // Many rows begin with the same argument, so the whole call is put together to tell in a
        // failure message which row it was.
        std::string call;
        for (const std::string& argument : c.arguments)
            call += argument + " ";
        EXPECT_EQ(r.wholeWord, c.wholeWord) << call;
        EXPECT_EQ(r.lines(), c.lines) << call;
        EXPECT_EQ(r.linesBefore, c.before) << call;
        EXPECT_EQ(r.linesAfter, c.after) << call;
        EXPECT_EQ(r.maxCount, c.maxCount) << call;
        EXPECT_EQ(r.quiet, c.quiet) << call;
        EXPECT_EQ(r.output == OutputMode::Json, c.json) << call;
        // Each row searches for x, which shows that a separate value, such as the 2 in -A 2, was
        // not taken for the term.
        EXPECT_EQ(r.terms, (std::vector<TermSource>{{false, "x"}})) << call;
    }
}

TEST(CommandLine, OutputOptions)
{
    struct Case {
        std::vector<std::string> arguments;
        bool lines, nullAfterName, noMessages;
        ColourWhen colour;
    };
    // The last colour option wins, and --color without a value means auto: never followed by a
    // bare --color ends as Auto. Both spellings of the option are accepted.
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
        EXPECT_EQ(parsed.request->lines(), c.lines) << c.arguments[0];
        EXPECT_EQ(parsed.request->nullAfterName, c.nullAfterName) << c.arguments[0];
        EXPECT_EQ(parsed.request->noMessages, c.noMessages) << c.arguments[0];
        EXPECT_EQ(parsed.request->colour, c.colour) << c.arguments[0];
    }
}

TEST(CommandLine, WrongCallsSayWhatIsWrong)
{
    // The second member is how the complaint has to begin. An option that needs a value takes the
    // next argument whatever it is, so --after-context PRINT complains about PRINT and not about a
    // missing term. In -C-1 the rest of the argument, -1, is the value and is refused as a number.
    // An unknown letter in a group is named together with the group, as in -x (in -ix).
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "kein Suchbegriff angegeben"},
        {{"-r"}, "kein Suchbegriff angegeben"},
        {{"-x", "PRINT"}, "unbekannte Option: -x"},
        {{"--ignores", "PRINT"}, "unbekannte Option: --ignores"},
        {{"--co", "PRINT"}, "mehrdeutige Option: --co (--column, --context, --count, --count-lines, --color)"},
        {{"--json=x", "PRINT"}, "--json nimmt keinen Wert: --json=x"},
        {{"-ix", "PRINT"}, "unbekannte Option: -x (in -ix)"},
        {{"-c", "-n", "PRINT"}, "-c und -n schließen einander aus"},
        {{"-c", "-C", "2", "PRINT"}, "-c und -C schließen einander aus"},
        {{"--json", "-c", "PRINT"}, "--json und -c schließen einander aus"},
        {{"--vimgrep", "--json", "PRINT"}, "--vimgrep und --json schließen einander aus"},
        {{"-L", "-n", "PRINT"}, "-L und -n schließen einander aus"},
        {{"-l", "-o", "PRINT"}, "-l und -o schließen einander aus"},
        {{"--count-lines", "-C", "1", "PRINT"}, "--count-lines und -C schließen einander aus"},
        {{"-g", "", "PRINT"}, "-g erwartet ein Muster, das einen Namen treffen kann"},
        {{"--glob=!", "PRINT"}, "--glob erwartet ein Muster"},
        {{"PRINT", "-", "a", "-"}, "- (die Standardeingabe) steht mehr als einmal"},
        {{"--after-context", "PRINT"}, "--after-context erwartet eine Zahl ab 0: PRINT"},
        {{"-f"}, "-f erwartet einen Wert"},
        {{"--json", "-0", "PRINT"}, "--json und -0 schließen einander aus"},
        {{"-A", "x", "PRINT"}, "-A erwartet eine Zahl ab 0: x"},
        {{"-C-1", "PRINT"}, "-C erwartet eine Zahl ab 0: -1"},
        {{"PRINT", "-m"}, "-m erwartet einen Wert"},
        {{"--max-count=", "PRINT"}, "--max-count erwartet eine Zahl ab 0: "},
        {{"-e"}, "-e erwartet einen Wert"},
        {{"--color=bunt", "PRINT"}, "--color erwartet auto, always oder never: --color=bunt"},
        {{"--color=", "PRINT"}, "--color erwartet auto, always oder never: --color="},
        {{"--colors", "PRINT"}, "unbekannte Option: --colors"},
    };
    for (const auto& [arguments, named] : cases) {
        const auto parsed = parseCommandLine(arguments);
        // The message does not print the first argument as other tests do, because one row has an
        // empty argument list.
        EXPECT_FALSE(parsed.request);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the complaint may go on with more text.
        EXPECT_EQ(parsed.error.rfind(named, 0), 0u) << parsed.error;
    }
}

// Terms may come from -e, from -f or from the first operand. They keep the order of the call even
// when the sources are mixed.
TEST(CommandLine, TermsAndHowTheyMatch)
{
    using Terms = std::vector<TermSource>;
    struct Case {
        std::vector<std::string> arguments;
        Terms terms;
        std::vector<std::string> places;
        bool patterns, allTerms, smartCase;
        std::vector<std::string> globs;
    };
    // Once -e or -f gives a term, the first operand is already a place, as d is after
    // --file=T.TXT. The value of --regexp is taken even if it looks like an option, here -B.
    // Giving -a and --all-terms together is no error, and a glob keeps its leading exclamation
    // mark. As a place, - stays as written.
    const std::vector<Case> cases = {
        {{"-e", "GOSUB", "-e", "GOTO", "d"}, {{false, "GOSUB"}, {false, "GOTO"}}, {"d"}, false, false, false, {}},
        {{"--regexp=A", "--regexp", "-B", "d"}, {{false, "A"}, {false, "-B"}}, {"d"}, false, false, false, {}},
        {{"-f", "T.TXT", "-e", "X"}, {{true, "T.TXT"}, {false, "X"}}, {"."}, false, false, false, {}},
        {{"--file=T.TXT", "d"}, {{true, "T.TXT"}}, {"d"}, false, false, false, {}},
        {{"-E", "GOSUB +[0-9]+"}, {{false, "GOSUB +[0-9]+"}}, {"."}, true, false, false, {}},
        {{"--regex", "-a", "-e", "OPEN", "-e", "CLOSE"},
         {{false, "OPEN"}, {false, "CLOSE"}},
         {"."},
         true,
         true,
         false,
         {}},
        {{"-aS", "-e", "x", "--all-terms"}, {{false, "x"}}, {"."}, false, true, true, {}},
        {{"--smart-case", "x", "-g", "*.BAS", "--glob=!OLD*"},
         {{false, "x"}},
         {"."},
         false,
         false,
         true,
         {"*.BAS", "!OLD*"}},
        {{"x", "-"}, {{false, "x"}}, {"-"}, false, false, false, {}},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCommandLine(c.arguments);
        // Built before the assertion, so that a refused call is also named in full.
        std::string call;
        for (const std::string& argument : c.arguments)
            call += argument + " ";
        ASSERT_TRUE(parsed.request) << call << ": " << parsed.error;
        const SearchRequest& r = *parsed.request;
        EXPECT_EQ(r.terms, c.terms) << call;
        EXPECT_EQ(r.places, c.places) << call;
        EXPECT_EQ(r.patterns, c.patterns) << call;
        EXPECT_EQ(r.allTerms, c.allTerms) << call;
        EXPECT_EQ(r.smartCase, c.smartCase) << call;
        EXPECT_EQ(r.globs, c.globs) << call;
    }
}

TEST(CommandLine, WhatIsWritten)
{
    struct Case {
        std::vector<std::string> arguments;
        OutputMode output;
        bool onlyMatching, column;
    };
    // -o and --column choose Lines when no other mode is asked for, but --vimgrep keeps its own
    // mode beside -n and -o and still records onlyMatching. Repeating the same choice, as with
    // --files-with-matches and -l, is accepted.
    const std::vector<Case> cases = {
        {{"x"}, OutputMode::Names, false, false},
        {{"-l", "x"}, OutputMode::Names, false, false},
        {{"--files-with-matches", "-l", "x"}, OutputMode::Names, false, false},
        {{"-L", "x"}, OutputMode::NamesWithout, false, false},
        {{"--files-without", "x"}, OutputMode::NamesWithout, false, false},
        {{"--count-lines", "x"}, OutputMode::CountLines, false, false},
        {{"--vimgrep", "x"}, OutputMode::Vimgrep, false, false},
        {{"--vimgrep", "-n", "-o", "x"}, OutputMode::Vimgrep, true, false},
        {{"-o", "x"}, OutputMode::Lines, true, false},
        {{"--column", "x"}, OutputMode::Lines, false, true},
        {{"-n", "--column", "--only", "x"}, OutputMode::Lines, true, true},
        {{"-c", "x"}, OutputMode::Count, false, false},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.request) << c.arguments[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.request->output, c.output) << c.arguments[0];
        EXPECT_EQ(parsed.request->onlyMatching, c.onlyMatching) << c.arguments[0];
        EXPECT_EQ(parsed.request->column, c.column) << c.arguments[0];
    }
}

// The width is counted in characters and not in bytes, since the text is UTF-8.
TEST(CommandLine, HelpFitsEightyColumns)
{
    const std::string usage = usageText();
    std::size_t line = 0;
    // The walk relies on the text ending in a newline: after the last line the position then
    // equals the size and the loop stops.
    for (std::size_t at = 0; at < usage.size(); at = usage.find('\n', at) + 1, ++line) {
        const std::string text = usage.substr(at, usage.find('\n', at) - at);
        std::size_t columns = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The letter ü
        // is C3 BC: C3 masked with C0 gives C0 and counts, BC gives 80 and does not, so it takes
        // one column.
        for (const char byte : text)
            columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        EXPECT_LE(columns, 80u) << "line " << line << ": " << text;
    }
    // After the loop this is the number of lines. An empty help text would pass the width check
    // without a single comparison, and this catches it.
    EXPECT_GT(line, 40u);
}

TEST(CommandLine, NumberOfThreads)
{
    // No option gives 0. That cannot be mixed up with a typed number, because an explicit 0 is
    // refused below. The parser sets no upper limit at 99999.
    const std::vector<std::pair<std::vector<std::string>, unsigned>> cases = {
        {{"x"}, 0u},
        {{"-j", "4", "x"}, 4u},
        {{"-j1", "x"}, 1u},
        {{"x", "--threads", "3"}, 3u},
        {{"--threads=16", "-r", "x", "dir"}, 16u},
        {{"-j99999", "x"}, 99999u},
    };
    for (const auto& [arguments, threads] : cases) {
        const auto parsed = parseCommandLine(arguments);
        ASSERT_TRUE(parsed.request) << parsed.error;
        EXPECT_EQ(parsed.request->threads, threads) << arguments[0];
        EXPECT_EQ(parsed.request->terms, (std::vector<TermSource>{{false, "x"}}));
    }
    // The complaint names the option as it was typed.
    const std::vector<std::pair<std::vector<std::string>, std::string>> wrong = {
        {{"-j", "0", "x"}, "-j erwartet eine Zahl ab 1: 0"},
        {{"-j", "x"}, "-j erwartet eine Zahl ab 1: x"},
        {{"x", "-j"}, "-j erwartet einen Wert"},
        {{"--threads=", "x"}, "--threads erwartet eine Zahl ab 1: "},
        {{"--threads", "many", "x"}, "--threads erwartet eine Zahl ab 1: many"},
        {{"-ij1x", "x"}, "-j erwartet eine Zahl ab 1: 1x"},
    };
    // In -ij1x the j takes the rest of the group, 1x, as its value, and the complaint names just
    // -j, not the group.
    for (const auto& [arguments, complaint] : wrong) {
        const auto parsed = parseCommandLine(arguments);
        EXPECT_FALSE(parsed.request) << arguments[0];
        // Compared as a whole, unlike in WrongCallsSayWhatIsWrong, so nothing may follow the
        // refused value.
        EXPECT_EQ(parsed.error, complaint);
    }
}

// Goes through the option table itself, so an option added there without a help entry fails here.
TEST(CommandLine, HelpDescribesEveryOption)
{
    const std::string usage = usageText();
    for (const CommandOption& option : commandOptions()) {
        // An option may lack one of its spellings: a null long name or a zero short name means
        // there is none to look for.
        if (option.longName != nullptr) {
            EXPECT_NE(usage.find(std::string("--") + option.longName), std::string::npos) << option.longName;
        }
        if (option.shortName != '\0') {
            // The comma is part of the search, so that the same letter behind a hyphen elsewhere,
            // as in the start of --count, does not pass for the entry of -c.
            EXPECT_NE(usage.find(std::string("-") + option.shortName + ","), std::string::npos) << option.shortName;
        }
    }
    for (const char* word : {"always", "never", "NO_COLOR", "RE2", "(standard input)", "--"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    // Help and version need no search term: these calls give a request where an empty call is an
    // error. The shortened --vers shows that unique beginnings work here too.
    EXPECT_TRUE(parseCommandLine({"--help"}).request->help);
    EXPECT_TRUE(parseCommandLine({"--version"}).request->version);
    EXPECT_TRUE(parseCommandLine({"-V"}).request->version);
    EXPECT_TRUE(parseCommandLine({"--vers"}).request->version);
}

} // namespace
} // namespace qen
