#pragma once
// The options of qen-suche, in one table: what getopt_long is given, what
// --help describes, and what the manual page and the shell completions are
// held against.

#include <span>
#include <string>

namespace qen {

enum class OptionId {
    IgnoreCase,
    SmartCase,
    Word,
    Regexp,
    TermFile,
    Regex,
    AllTerms,
    Subdirectories,
    Glob,
    Lines,
    Column,
    OnlyMatching,
    Vimgrep,
    Json,
    After,
    Before,
    Context,
    MaxCount,
    FilesWithMatches,
    FilesWithoutMatch,
    Count,
    CountLines,
    Quiet,
    Null,
    Colour,
    ColourBritish,
    NoMessages,
    Threads,
    Help,
    Version,
};

enum class OptionValue { None, Required, Optional };

struct CommandOption {
    OptionId id;
    char shortName;       // '\0' when it has none
    const char* longName; // without its dashes; nullptr when it has none
    OptionValue value;
    const char* valueName; // what --help calls the value
    const char* help;      // UTF-8; nullptr for a second name that --help leaves out
};

std::span<const CommandOption> commandOptions();

// The option lines of --help: each at most maxColumns wide.
std::string optionHelp(std::size_t maxColumns);

// text broken at blanks into lines of at most maxColumns characters
// (UTF-8), each starting with indent blanks and ending with a line feed.
std::string wrappedText(const std::string& text, std::size_t maxColumns, std::size_t indent);

} // namespace qen
