/*
 * Compares the completion scripts for bash, zsh and fish with the program's help and tries them
 * out. The long options are collected from usageText and looked up in the text of each script. The
 * bash and fish scripts are then sourced in a shell that runs in a temporary tree, and their
 * offers are compared with the expected lines; for zsh only the syntax and the first line are
 * checked. The fish and zsh tests are skipped where the shell is not installed.
 */
#include "cli/command_line.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace qen {
namespace {

using test::shellQuoted;

// QEN_SOURCE_DIR has to be a string literal, as it is joined to the next one at compile time. The
// closing slash lets file names be appended directly.
const std::string completions = QEN_SOURCE_DIR "/packaging/completions/";

// A file that cannot be opened gives an empty string, which the caller has to check for.
std::string contentsOf(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool haveShell(const char* path)
{
    return ::access(path, X_OK) == 0;
}

// Every long option that --help describes is offered by each shell.
TEST(Completions, OfferEveryOptionOfTheHelp)
{
    std::set<std::string> options;
    const std::string usage = usageText();
    // At least two characters must follow the dashes, so the bare "--" is not collected, and a
    // match stops before "=".
    const std::regex longOption("--[a-z][a-z-]+");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), longOption); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    // Without this, a pattern that found nothing would leave the loops below with nothing to
    // check, and the test would pass.
    ASSERT_GT(options.size(), 8u);
    for (const char* file : {"qen-suche.bash", "_qen-suche", "qen-suche.fish"}) {
        const std::string script = contentsOf(completions + file);
        ASSERT_FALSE(script.empty()) << file;
        for (const auto& option : options) {
            // fish names long options without their dashes.
            const std::string named = std::string(file).ends_with(".fish") ? "-l " + option.substr(2) : option;
            EXPECT_NE(script.find(named), std::string::npos) << file << " lacks " << option;
        }
    }
}

// What bash offers for the words typed so far, the last being completed.
std::string bashOffers(const std::vector<std::string>& words, const std::string& directory)
{
    // Quoting keeps an empty last word as an element of its own. The list must not be empty,
    // because the index of the completed word is its size minus 1.
    std::string array;
    for (const auto& word : words)
        array += " " + shellQuoted(word);
    // Sets the variables bash fills before it calls a completion function, then prints the reply
    // sorted, so its order does not matter. With no offers printf still writes one newline, hence
    // the expected "\n" below.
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
    // Bash by default splits words at "=", so --color= arrives as separate words.
    EXPECT_EQ(bashOffers({"qen-suche", "--color", "=", ""}, tree.root()), "always\nauto\nnever\n");
    EXPECT_EQ(bashOffers({"qen-suche", "--colour", "=", "ne"}, tree.root()), "never\n");
    // This file must not appear among the places, which are directories and listings.
    tree.file("NOTES.TXT");
    const std::string places = "A.LST\nlst\nother\n";
    EXPECT_EQ(bashOffers({"qen-suche", "-i", "PRINT", ""}, tree.root()), places);
    EXPECT_EQ(bashOffers({"qen-suche", "PRINT", "lst", ""}, tree.root()), places);
    EXPECT_EQ(bashOffers({"qen-suche", "--", "-r", "l"}, tree.root()), "lst\n");
    EXPECT_EQ(bashOffers({"qen-suche", "--color", "=", "always", "PRINT", ""}, tree.root()), places);
    EXPECT_EQ(bashOffers({"qen-suche", "-e", "-r", ""}, tree.root()), places);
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
    // Fish prints a candidate and its description separated by a tab; cut keeps the candidate.
    const auto offers = [&](const std::string& line) {
        const std::string command = "source " + shellQuoted(completions + "qen-suche.fish") +
                                    "; complete -C " + shellQuoted(line) + " | cut -f1";
        const auto outcome = test::runProgram("/usr/bin/fish", {"-c", QString::fromStdString(command)}, tree.root());
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome.out;
    };
    EXPECT_EQ(offers("qen-suche --li"), "--lines\n");
    EXPECT_EQ(offers("qen-suche --color="), "--color=always\n--color=auto\n--color=never\n");
    EXPECT_EQ(offers("qen-suche -i PRINT "), "lst/\n");
}

TEST(Completions, ZshReadsItsCompletion)
{
    if (!haveShell("/usr/bin/zsh"))
        GTEST_SKIP() << "zsh is not installed";
    // With -n zsh reads the script without executing it.
    const auto outcome = test::runProgram("/usr/bin/zsh", {"-n", QString::fromStdString(completions + "_qen-suche")}, "/");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(contentsOf(completions + "_qen-suche").rfind("#compdef qen-suche\n", 0), 0u);
}

} // namespace
} // namespace qen
