/*
 * Keeps the options in one constant table and turns them into the help text. commandOptions hands
 * out the table itself; optionHelp walks it in order, has optionName build the left column and
 * wrappedText the right one, and lays the first over the indentation of the second. The table's
 * texts are only marked where they stand and go through cliText when the help is built. Widths of
 * help texts are counted in characters, since the texts hold umlauts of two bytes. Nothing here
 * changes after start-up, so the functions can be called in any order.
 */
#include "cli/command_options.h"

#include "cli/catalogue.h"

#include <array>
#include <vector>

namespace qen {

namespace {

using enum OptionId;
using enum OptionValue;

// The order here is the order of the help. An entry has a valueName exactly when its value is not
// None, and optionName relies on the name alone to decide whether to show one. Short names differ
// by case alone in several pairs (-c and -C, -l and -L), so a new letter has to be checked against
// both. The '0' of --null is the digit, a real short name, while '\0' means there is none.
constexpr std::array options = {
    CommandOption{IgnoreCase, 'i', "ignore-case", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche", "Groß-/Kleinschreibung nicht beachten")},
    CommandOption{SmartCase, 'S', "smart-case", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche", "Groß-/Kleinschreibung nur beachten, wenn ein Suchbegriff einen "
                                                 "Großbuchstaben hat")},
    CommandOption{Word, 'w', "word", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "nur als ganzes Wort: vor und nach der Fundstelle kein Buchstabe, keine "
                                    "Ziffer und kein _")},
    CommandOption{Regexp, 'e', "regexp", Required, QEN_CLI_TEXT_NOOP("qen-suche", "SUCHBEGRIFF"),
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "ein Suchbegriff, auch wenn er mit - beginnt; mehrmals: eine Zeile mit einem "
                                    "von ihnen ist ein Treffer")},
    CommandOption{TermFile, 'f', "file", Required, QEN_CLI_TEXT_NOOP("qen-suche", "DATEI"),
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "die Suchbegriffe aus DATEI, einer je Zeile (leere Zeilen zählen nicht)")},
    CommandOption{Regex, 'E', "regex", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "jeder Suchbegriff ist ein regulärer Ausdruck in der Schreibweise von RE2")},
    CommandOption{AllTerms, 'a', "all-terms", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "ein Listing ist nur ein Treffer, wenn jeder Suchbegriff in ihm steht (in "
                                    "irgendeiner Zeile)")},
    CommandOption{Subdirectories, 'r', "subdirectories", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche", "Unterverzeichnisse einschließen; Treffer mit absolutem Pfad")},
    CommandOption{Glob, 'g', "glob", Required, QEN_CLI_TEXT_NOOP("qen-suche", "MUSTER"),
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "welche Namen Listings sind (statt *.LST), wie die Shell sie vergleicht, ohne "
                                    "auf Groß-/Kleinschreibung zu achten; mehrmals möglich, !MUSTER schließt aus")},
    CommandOption{Lines, 'n', "lines", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "jede Zeile mit einem Suchbegriff ausgeben, als NAME:NUMMER:TEXT (NUMMER wie "
                                    "im Betrachter)")},
    CommandOption{Column, '\0', "column", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "dazu die Spalte der ersten Fundstelle (wie -n), als NAME:NUMMER:SPALTE:TEXT")},
    CommandOption{OnlyMatching, 'o', "only-matching", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche", "nur die Fundstellen ausgeben, jede auf einer Zeile (wie -n)")},
    CommandOption{Vimgrep, '\0', "vimgrep", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "jede Fundstelle als NAME:ZEILE:SPALTE:TEXT, ZEILE nach Zeilenenden gezählt, "
                                    "wie vim und rg --vimgrep sie lesen")},
    CommandOption{Json, '\0', "json", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "die Zeilen als JSON, ein Objekt je Zeile, wie rg --json sie schreibt (begin, "
                                    "match, context, end, summary)")},
    CommandOption{After, 'A', "after-context", Required, QEN_CLI_TEXT_NOOP("qen-suche", "ANZAHL"),
                  QEN_CLI_TEXT_NOOP("qen-suche", "dazu ANZAHL Zeilen danach (wie -n)")},
    CommandOption{Before, 'B', "before-context", Required, QEN_CLI_TEXT_NOOP("qen-suche", "ANZAHL"),
                  QEN_CLI_TEXT_NOOP("qen-suche", "dazu ANZAHL Zeilen davor (wie -n)")},
    CommandOption{Context, 'C', "context", Required, QEN_CLI_TEXT_NOOP("qen-suche", "ANZAHL"),
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "dazu ANZAHL Zeilen davor und danach (wie -n; -A und -B gehen vor); -- trennt "
                                    "Gruppen, die nicht aneinanderstoßen")},
    CommandOption{MaxCount, 'm', "max-count", Required, QEN_CLI_TEXT_NOOP("qen-suche", "ANZAHL"),
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "höchstens ANZAHL Zeilen mit einem Suchbegriff je Listing; dort endet seine "
                                    "Suche")},
    CommandOption{FilesWithMatches, 'l', "files-with-matches", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche", "die Namen der Listings mit Treffern ausgeben (die Vorgabe)")},
    CommandOption{FilesWithoutMatch, 'L', "files-without-match", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche", "die Namen der Listings ohne Treffer ausgeben")},
    CommandOption{Count, 'c', "count", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche", "nur \"Gefunden: \" und die Zahl der Treffer ausgeben")},
    CommandOption{CountLines, '\0', "count-lines", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "je Listing NAME:ANZAHL, die Zahl seiner Zeilen mit einem Suchbegriff (wie "
                                    "grep -c)")},
    CommandOption{Quiet, 'q', "quiet", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "nichts ausgeben; Endestatus 0 beim ersten Treffer, der die Suche beendet")},
    CommandOption{Null, '0', "null", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "jeden Namen mit einem NUL-Byte beenden statt mit einem Zeilenende, mit -n "
                                    "statt mit dem Doppelpunkt")},
    CommandOption{Colour, '\0', "color", Optional, QEN_CLI_TEXT_NOOP("qen-suche", "WANN"),
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "Namen, Nummern und Fundstellen farbig (auch --colour); WANN ist auto "
                                    "(Vorgabe: nur auf einem Terminal, ohne NO_COLOR und nicht bei TERM=dumb), "
                                    "always oder never")},
    CommandOption{ColourBritish, '\0', "colour", Optional, QEN_CLI_TEXT_NOOP("qen-suche", "WANN"), nullptr},
    CommandOption{NoMessages, 's', "no-messages", None, nullptr,
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "keine Meldungen über Orte, Listings und Verzeichnisse, die nicht lesbar sind "
                                    "(der Endestatus bleibt 2)")},
    CommandOption{Threads, 'j', "threads", Required, QEN_CLI_TEXT_NOOP("qen-suche", "ANZAHL"),
                  QEN_CLI_TEXT_NOOP("qen-suche",
                                    "mit ANZAHL Threads suchen (Vorgabe: so viele, wie Prozessoren für qen-suche "
                                    "da sind); die Ausgabe ist für jede ANZAHL dieselbe")},
    CommandOption{Help, 'h', "help", None, nullptr, QEN_CLI_TEXT_NOOP("qen-suche", "diese Hilfe")},
    CommandOption{Version, 'V', "version", None, nullptr, QEN_CLI_TEXT_NOOP("qen-suche", "die Version")},
};

// Counts characters rather than bytes, so that lines with umlauts are not broken too early. Each
// code point counts as one column, whatever width a terminal gives it.
std::size_t columnsOf(const std::string& text)
{
    std::size_t columns = 0;
    // Bytes of the form 10xxxxxx continue a character and add nothing. "für" is four bytes, 66 C3
    // BC 72; BC masked with C0 gives 80 and is left out, which makes three columns.
    for (const char byte : text)
        columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return columns;
}

// Gives the left column of one option without trailing blanks, such as "  -C, --context=ANZAHL" or
// "      --color[=WANN]"; optionHelp needs its exact length to place the text beside it.
std::string optionName(const CommandOption& option)
{
    // Both forms are four characters wide, and so are the two that go before a long name below.
    // Long names therefore all begin after eight characters, with or without a short one.
    std::string name = option.shortName != '\0' ? std::string("  -") + option.shortName : std::string("    ");
    if (option.longName != nullptr) {
        name += option.shortName != '\0' ? ", --" : "  --";
        name += option.longName;
    }
    if (option.valueName != nullptr) {
        // The brackets enclose the equals sign too, because getopt_long takes an optional value of
        // a long option only when it is joined to the name by '='. A required value follows '=',
        // or a blank if there is just a short name.
        if (option.value == Optional)
            name += std::string("[=") + cliText("qen-suche", option.valueName) + "]";
        else
            name += std::string(option.longName != nullptr ? "=" : " ") + cliText("qen-suche", option.valueName);
    }
    return name;
}

} // namespace

// The span points into the constant array, so it and the strings it leads to stay valid for the
// whole run.
std::span<const CommandOption> commandOptions()
{
    return options;
}

// Fills lines greedily, word by word. Only blanks separate words, and a run of them shrinks to
// one; a line feed inside text would count as part of a word and put the column count off. Empty
// text still gives one line, the indentation and its line feed.
std::string wrappedText(const std::string& text, std::size_t maxColumns, std::size_t indent)
{
    std::string out(indent, ' ');
    std::size_t column = indent;
    bool lineEmpty = true;
    std::size_t at = 0;
    while (at < text.size()) {
        // Behind the last word find returns npos, which min turns into the end of the text. at
        // then becomes one more than the size, and the loop ends.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        // Two blanks in a row, or one at the start, give an empty word; placing it would add a
        // stray blank.
        if (word.empty())
            continue;
        const std::size_t width = columnsOf(word);
        // The 1 is the blank before the word. With 80 columns and 75 used, a word of four still
        // fits (75 + 1 + 4 = 80) and one of five goes to the next line. A word too long for any
        // line is placed on an empty one and sticks out; without the test of lineEmpty an empty
        // line would come before it.
        if (!lineEmpty && column + 1 + width > maxColumns) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += width;
        lineEmpty = false;
    }
    return out + '\n';
}

// maxColumns should be well above the text column: at or below it, every word of a description
// lands on a line of its own.
std::string optionHelp(std::size_t maxColumns)
{
    // Descriptions start after this many columns, and at least two blanks part them from the name,
    // so a name of up to 28 characters shares the line. "  -A, --after-context=ANZAHL" has 28 and
    // does; "  -B, --before-context=ANZAHL" has 29 and gets a line to itself.
    constexpr std::size_t textColumn = 30;
    std::string out;
    for (const CommandOption& option : options) {
        // A second spelling such as --colour stays in the table for parsing but is not listed; the
        // description of --color mentions it.
        if (option.help == nullptr)
            continue;
        const std::string name = optionName(option);
        // The first line of this text begins with textColumn blanks. Cutting off as many of them
        // as the name is long keeps the description aligned, and the wrapping need not know about
        // the name.
        const std::string text = wrappedText(cliText("qen-suche", option.help), maxColumns, textColumn);
        // The name is ASCII: it takes the place of as many blanks.
        if (name.size() + 2 > textColumn)
            out += name + "\n" + text;
        else
            out += name + text.substr(name.size());
    }
    return out;
}

} // namespace qen
