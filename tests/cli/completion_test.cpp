/*
 * Checks the packaged bash, zsh and fish completions and the manual page against the option table,
 * then runs the completions in real shells. The first test searches the files' text for each
 * option name; the later ones mostly hand a half-typed command line to a completion and compare
 * the words it offers. Those runs work in a TempTree, because the places offered come from the
 * working directory. The fish and zsh tests are skipped where that shell is not installed.
 */
#include "cli/command_options.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace qen {
namespace {

using test::shellQuoted;

const std::string completions = QEN_SOURCE_DIR "/packaging/completions/";

std::string contentsOf(const std::string& path)
{
    // A file that cannot be opened gives an empty string and no error. The option test therefore
    // asserts that the manual is not empty; a missing completion file shows as lacking every name.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool haveShell(const char* path)
{
    return ::access(path, X_OK) == 0;
}

// The manual page writes a '-' as "\-".
std::string inRoff(const std::string& option)
{
    std::string escaped;
    for (const char c : option)
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

// Whether the manual page names option where it stands alone: neither a
// letter nor an escaped hyphen goes on it.
bool namesInRoff(const std::string& manual, const std::string& option)
{
    std::string pattern;
    // Doubles each backslash for the regex: "-i" stands as "\-i" in the page and becomes "\\-i" in
    // the pattern. The classes around it keep "-r" from being found inside "\-\-regexp".
    for (const char c : inRoff(option))
        pattern += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return std::regex_search(manual, std::regex("(^|[^-a-z])" + pattern + "($|[^a-z\\\\])"));
}

bool holdsWord(const std::string& text, const std::string& word)
{
    // The class at the end also excludes a hyphen, so "--after" is not found in "--after-context",
    // while "--color=" still counts as "--color".
    const std::regex standing("(^|[^-a-z])" + std::regex_replace(word, std::regex("-"), "\\-") + "($|[^-a-z])");
    return std::regex_search(text, standing);
}

// Every option of the table is offered by each shell and described by the
// manual page, by its short and its long name.
TEST(Completions, OfferEveryOptionOfTheTable)
{
    const std::string manual = contentsOf(QEN_SOURCE_DIR "/packaging/qen-suche.1");
    ASSERT_FALSE(manual.empty());
    std::size_t checked = 0;
    for (const CommandOption& option : commandOptions()) {
        std::vector<std::pair<std::string, std::string>> names; // as bash and zsh write it, as fish does
        // Either name may be absent, marked by '\0' or a null pointer, so both are tested before a
        // string is built from them. Fish declares "-i" as "-s i".
        if (option.shortName != '\0')
            names.emplace_back(std::string("-") + option.shortName, std::string("-s ") + option.shortName);
        if (option.longName != nullptr)
            names.emplace_back(std::string("--") + option.longName, std::string("-l ") + option.longName);
        for (const auto& [name, fishName] : names) {
            EXPECT_TRUE(namesInRoff(manual, name)) << "the manual page lacks " << name;
            EXPECT_TRUE(holdsWord(contentsOf(completions + "qen-suche.bash"), name)) << "bash lacks " << name;
            EXPECT_TRUE(holdsWord(contentsOf(completions + "_qen-suche"), name)) << "zsh lacks " << name;
            EXPECT_TRUE(holdsWord(contentsOf(completions + "qen-suche.fish"), fishName)) << "fish lacks " << name;
            ++checked;
        }
    }
    // Counts names, not options, so that an empty or badly shortened table cannot pass by leaving
    // the loop nothing to check.
    EXPECT_GT(checked, 40u);
}

// What bash offers for the words typed so far, the last being completed.
std::string bashOffers(const std::vector<std::string>& words, const std::string& directory)
{
    std::string array;
    for (const auto& word : words)
        array += " " + shellQuoted(word);
    // Sets the variables that bash itself fills during completion, calls the function directly and
    // prints its reply. COMP_CWORD is the index of the last word, so words must not be empty.
    // Sorting makes the result independent of the order in which the function collects names.
    const std::string command = "source " + shellQuoted(completions + "qen-suche.bash") + "; COMP_WORDS=(" + array +
                                "); COMP_CWORD=" + std::to_string(words.size() - 1) +
                                "; _qen_suche; printf '%s\\n' \"${COMPREPLY[@]}\" | sort";
    const auto outcome = test::runShell(command, directory);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome.out;
}

TEST(Completions, BashCompletesOptionsColoursAndTheDirectory)
{
    test::TempTree tree;
    tree.directory("lst");
    tree.directory("other");
    tree.file("A.LST");
    EXPECT_EQ(bashOffers({"qen-suche", "--li"}, tree.root()), "--lines\n");
    // Bash by default breaks words at '=', so "--color=" arrives as separate words, followed here
    // by an empty one that is being completed.
    EXPECT_EQ(bashOffers({"qen-suche", "--color", "=", ""}, tree.root()), "always\nauto\nnever\n");
    EXPECT_EQ(bashOffers({"qen-suche", "--colour", "=", "ne"}, tree.root()), "never\n");
    // This name must stay out of the places, which are directories and .LST files, yet be offered
    // as the file that -f reads.
    tree.file("NOTES.TXT");
    const std::string places = "A.LST\nlst\nother\n";
    EXPECT_EQ(bashOffers({"qen-suche", "-i", "PRINT", ""}, tree.root()), places);
    EXPECT_EQ(bashOffers({"qen-suche", "PRINT", "lst", ""}, tree.root()), places);
    // After "--" the "-r" is the search term, so "l" is already a place; A.LST does not begin with
    // it.
    EXPECT_EQ(bashOffers({"qen-suche", "--", "-r", "l"}, tree.root()), "lst\n");
    EXPECT_EQ(bashOffers({"qen-suche", "--color", "=", "always", "PRINT", ""}, tree.root()), places);
    // Here "-r" is the value of -e and no option, so the term is given and places follow.
    EXPECT_EQ(bashOffers({"qen-suche", "-e", "-r", ""}, tree.root()), places);
    EXPECT_EQ(bashOffers({"qen-suche", "-e", "A", "--regexp", "B", ""}, tree.root()), places);
    EXPECT_EQ(bashOffers({"qen-suche", "--regexp", "=", "A", ""}, tree.root()), places);
    EXPECT_EQ(bashOffers({"qen-suche", "-f", "N"}, tree.root()), "NOTES.TXT\n");
    EXPECT_EQ(bashOffers({"qen-suche", "--file", "=", "N"}, tree.root()), "NOTES.TXT\n");
    EXPECT_EQ(bashOffers({"qen-suche", "-f", "NOTES.TXT", ""}, tree.root()), places);
    // With an empty COMPREPLY printf still writes one newline, so "\n" means that nothing is
    // offered: for a glob, a number or the term itself.
    EXPECT_EQ(bashOffers({"qen-suche", "-g", ""}, tree.root()), "\n");
    EXPECT_EQ(bashOffers({"qen-suche", "--vim"}, tree.root()), "--vimgrep\n");
    EXPECT_EQ(bashOffers({"qen-suche", "--after"}, tree.root()), "--after-context=\n");
    EXPECT_EQ(bashOffers({"qen-suche", "-C", "2", "-m", "1", "P"}, tree.root()), "\n");
    EXPECT_EQ(bashOffers({"qen-suche", "-A", ""}, tree.root()), "\n");
    EXPECT_EQ(bashOffers({"qen-suche", "P"}, tree.root()), "\n");
}

TEST(Completions, FishCompletesOptionsColoursAndTheDirectory)
{
    if (!haveShell("/usr/bin/fish"))
        GTEST_SKIP() << "fish is not installed";
    test::TempTree tree;
    tree.directory("lst");
    const auto offers = [&](const std::string& line) {
        // Fish prints a candidate and its description separated by a tab; cut keeps the candidate.
        // Fish's own order is kept, unlike in bashOffers.
        const std::string command = "source " + shellQuoted(completions + "qen-suche.fish") + "; complete -C " +
                                    shellQuoted(line) + " | cut -f1";
        const auto outcome = test::runProgram("/usr/bin/fish", {"-c", QString::fromStdString(command)}, tree.root());
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome.out;
    };
    EXPECT_EQ(offers("qen-suche --li"), "--lines\n");
    EXPECT_EQ(offers("qen-suche --color="), "--color=always\n--color=auto\n--color=never\n");
    EXPECT_EQ(offers("qen-suche -i PRINT "), "lst/\n");
    // WHEN goes with '=' alone: "--color always" would search for "always".
    EXPECT_EQ(offers("qen-suche --color "), "");
    EXPECT_EQ(offers("qen-suche --colour=n"), "--colour=never\n");
    EXPECT_EQ(offers("qen-suche -e PRINT "), "lst/\n");
    EXPECT_EQ(offers("qen-suche -e PRINT -e GOTO l"), "lst/\n");
    EXPECT_EQ(offers("qen-suche -C 2 PRINT "), "lst/\n");
    // The 2 belongs to -C, so the next word is still the term and has no offers; with PRINT in its
    // place, as above, directories follow.
    EXPECT_EQ(offers("qen-suche -C 2 "), "");
    EXPECT_EQ(offers("qen-suche --vim"), "--vimgrep\n");
}

// What zsh offers for line, typed into an interactive zsh on a pseudo
// terminal and completed with Tab: the words its completion adds (through
// compadd), once it has added any.
std::string zshOffers(const std::string& line, test::TempTree& tree)
{
    // A compadd wrapper in the inner zsh appends the candidates to this file before it calls the
    // builtin. The file lies beside the places directory, not in it, so it never becomes an offer
    // itself.
    const std::string out = tree.path("offers.txt");
    // clang-format off
    const std::string script = tree.file("complete.zsh",
        "zmodload zsh/zpty\n"
        "zpty z zsh -f -i\n"
        "zpty -w z " + shellQuoted("cd " + shellQuoted(tree.path("places")) + "; fpath=(" + shellQuoted(completions) +
                                   " $fpath); autoload -Uz compinit; compinit -u -D") + "\n"
        "zpty -w z " + shellQuoted("compadd() { print -r -- ${(P)${@[-1]}} >>" + shellQuoted(out) +
                                   "; builtin compadd \"$@\"; }") + "\n"
        "zpty -w z \"$1\"$'\\t'\n"
        // Waits for the words, not for a time: a completion that offers
        // nothing ends the wait after a minute.
        "for i in {1..600}; do [[ -s " + shellQuoted(out) + " ]] && break; sleep 0.1; done\n"
        "zpty -d z\n");
    // clang-format on
    const auto outcome = test::runProgram("/usr/bin/zsh",
                                          {"-f", QString::fromStdString(script), QString::fromStdString(line)},
                                          tree.root());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::ifstream in(out);
    std::string words;
    // One compadd call writes one line, and the first is what counts. Without any offer the string
    // stays empty.
    std::getline(in, words);
    // The script waits until this file has content, so a leftover would end the next call's wait
    // at once with the old words.
    std::filesystem::remove(out);
    return words;
}

// After a term given by -e or -f every operand is a place.
TEST(Completions, ZshOffersPlacesAfterATermOption)
{
    if (!haveShell("/usr/bin/zsh"))
        GTEST_SKIP() << "zsh is not installed";
    test::TempTree tree;
    tree.directory("places/lst");
    tree.file("places/A.LST");
    EXPECT_EQ(zshOffers("qen-suche PRINT ", tree), "A.LST lst");
    EXPECT_EQ(zshOffers("qen-suche -e PRINT ", tree), "A.LST lst");
    EXPECT_EQ(zshOffers("qen-suche --regexp=PRINT -i ", tree), "A.LST lst");
    EXPECT_EQ(zshOffers("qen-suche -f ", tree), "A.LST lst");
}

TEST(Completions, ZshReadsItsCompletion)
{
    if (!haveShell("/usr/bin/zsh"))
        GTEST_SKIP() << "zsh is not installed";
    const auto outcome = test::runProgram("/usr/bin/zsh", {"-n", QString::fromStdString(completions + "_qen-suche")},
                                          "/");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // compinit recognises a completion by this tag on its first line; rfind with position 0 tests
    // just the start of the file.
    EXPECT_EQ(contentsOf(completions + "_qen-suche").rfind("#compdef qen-suche\n", 0), 0u);
}

} // namespace
} // namespace qen
