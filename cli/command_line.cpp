/*
 * Turns the arguments of qen-suche into a SearchRequest or a single complaint, and builds the help
 * text. The rows of commandOptions() feed both the letter string and the long table for
 * getopt_long, and every value it returns is mapped back to its row. apply records one option at a
 * time in ArgumentsSoFar; choices that depend on each other wait there until the arguments are
 * read, and settleOutput then decides them. Operands are sorted out last, because only then is it
 * known whether the first one is the search term. getopt_long works on globals, so the parse holds
 * a mutex.
 */
#include "cli/command_line.h"

#include "cli/catalogue.h"
#include "cli/command_options.h"
#include "system/text_arguments.h"

#include <getopt.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

namespace qen {

namespace {

// getopt_long's value for an option: its letter, else a number past them.
constexpr int firstLongOnlyValue = 256;

// An option with a letter is known by that letter, so -n gives 110; one without, at index 5 of the
// table, gives 256 + 5 = 261. The index must come from the same table order here as in
// optionOfValue, or a value would lead to another row.
int valueOf(const CommandOption& option, std::size_t index)
{
    // As an unsigned char a letter is at most 255, so it can't collide with the values for
    // long-only options.
    return option.shortName != '\0' ? static_cast<unsigned char>(option.shortName)
                                    : firstLongOnlyValue + static_cast<int>(index);
}

// The inverse of valueOf, by trying every row. Null means that no row has the value, as for an
// unknown letter or for 0. The pointer leads into the table behind commandOptions(), which
// therefore has to outlive this call.
const CommandOption* optionOfValue(int value)
{
    const auto options = commandOptions();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (valueOf(options[i], i) == value)
            return &options[i];
    return nullptr;
}

// Adds to each letter how it takes a value: a required one makes "A:", where the value may be the
// next argument; an optional one makes two colons, where getopt_long accepts only a value attached
// to the letter.
std::string shortOptions()
{
    // '-': operands come back in their places, so that options may stand
    // anywhere whatever POSIXLY_CORRECT says; ':' tells a missing value.
    std::string letters = "-:";
    for (const CommandOption& option : commandOptions()) {
        if (option.shortName == '\0')
            continue;
        letters += option.shortName;
        if (option.value == OptionValue::Required)
            letters += ':';
        else if (option.value == OptionValue::Optional)
            letters += "::";
    }
    return letters;
}

// The flag field stays null so that getopt_long returns the row's value instead of storing it. An
// option with both names has the same value in both tables, so the two spellings reach the same
// case in apply.
std::vector<option> longOptions()
{
    std::vector<option> table;
    const auto options = commandOptions();
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].longName == nullptr)
            continue;
        const int hasArgument = options[i].value == OptionValue::None       ? no_argument
                                : options[i].value == OptionValue::Required ? required_argument
                                                                            : optional_argument;
        table.push_back({options[i].longName, hasArgument, nullptr, valueOf(options[i], i)});
    }
    // getopt_long finds the end of the table by this row of zeros.
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// The name of option as a complaint gives it: as it was typed, long or short.
std::string typedName(const CommandOption& option, bool typedLong)
{
    if (typedLong || option.shortName == '\0')
        return std::string("--") + option.longName;
    return std::string("-") + option.shortName;
}

// Accepts decimal digits alone: no sign, no space, no empty text. Leading zeros count towards the
// length, so "007" is 7 but ten digits are refused even if they are mostly zeros.
std::optional<std::uint64_t> numberOf(const std::string& value, std::uint64_t highest)
{
    // The limit of nine digits comes before the conversion, so that std::stoull can neither
    // overflow nor throw.
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::uint64_t number = std::stoull(value);
    if (number > highest)
        return std::nullopt;
    return number;
}

// What the arguments have said so far.
struct ArgumentsSoFar {
    SearchRequest request;
    std::optional<std::size_t> after, before, both; // -A, -B, -C: the explicit ones win
    // The options that choose what is written, as typed, in their order.
    std::vector<std::pair<OutputMode, std::string>> modes;
    // Kept as typed, for two uses in settleOutput: it selects the lines mode when no mode was
    // given, and it names the culprit when the mode given writes no lines.
    std::string contextOption; // the first option that asks for lines as -n does
    std::vector<std::string> operands;
};

// Applies one option; the complaint when its value is wrong, else empty.
std::string apply(const CommandOption& option, const std::string& name, const char* value, ArgumentsSoFar& parse)
{
    SearchRequest& request = parse.request;
    // A missing value and an empty one both become "" here; a case that must tell them apart has
    // to look at value itself.
    const std::string text = value != nullptr ? value : "";
    // The range is lowest to 999999999, both included. A malformed number and one below lowest
    // both come back as nullopt, so the cases need only one complaint for either.
    const auto number = [&](std::uint64_t lowest) -> std::optional<std::uint64_t> {
        const auto given = numberOf(text, 999'999'999);
        return given && *given >= lowest ? given : std::nullopt;
    };
    const auto lineOption = [&] {
        if (parse.contextOption.empty())
            parse.contextOption = name;
    };
    switch (option.id) {
    case OptionId::IgnoreCase: request.ignoreCase = true; break;
    case OptionId::SmartCase: request.smartCase = true; break;
    case OptionId::Word: request.wholeWord = true; break;
    // The flag beside the text says how to take it: false for the search term itself, true for the
    // name of a file of terms. Both kinds go into one list, which keeps the order typed.
    case OptionId::Regexp: request.terms.push_back({false, text}); break;
    case OptionId::TermFile: request.terms.push_back({true, text}); break;
    case OptionId::Regex: request.patterns = true; break;
    case OptionId::AllTerms: request.allTerms = true; break;
    case OptionId::Subdirectories: request.subdirectories = true; break;
    case OptionId::Glob:
        // Refused before it is stored, so neither an empty pattern nor a bare "!" gets into
        // request.globs.
        if (text.empty() || text == "!")
            return withArguments(cliText("qen-suche", "%1 erwartet ein Muster, das einen Namen treffen kann: \"%2\""),
                                 {name, text});
        request.globs.push_back(text);
        break;
    case OptionId::Lines: parse.modes.emplace_back(OutputMode::Lines, name); break;
    case OptionId::Vimgrep: parse.modes.emplace_back(OutputMode::Vimgrep, name); break;
    case OptionId::Json: parse.modes.emplace_back(OutputMode::Json, name); break;
    case OptionId::FilesWithMatches: parse.modes.emplace_back(OutputMode::Names, name); break;
    case OptionId::FilesWithoutMatch: parse.modes.emplace_back(OutputMode::NamesWithout, name); break;
    case OptionId::Count: parse.modes.emplace_back(OutputMode::Count, name); break;
    case OptionId::CountLines: parse.modes.emplace_back(OutputMode::CountLines, name); break;
    case OptionId::Column:
        request.column = true;
        lineOption();
        break;
    case OptionId::OnlyMatching:
        request.onlyMatching = true;
        lineOption();
        break;
    case OptionId::After:
    case OptionId::Before:
    case OptionId::Context: {
        const auto lines = number(0);
        if (!lines)
            return withArguments(cliText("qen-suche", "%1 erwartet eine Zahl ab 0: %2"), {name, text});
        // Each of the three has its own slot, so their order on the command line doesn't matter;
        // the same option given twice overwrites its slot, and the last one counts. Zero is a
        // valid number and still asks for lines, through request.context and lineOption.
        auto& slot = option.id == OptionId::After    ? parse.after
                     : option.id == OptionId::Before ? parse.before
                                                     : parse.both;
        slot = static_cast<std::size_t>(*lines);
        request.context = true;
        lineOption();
        break;
    }
    case OptionId::MaxCount:
        if (const auto most = number(0))
            request.maxCount = *most;
        else
            return withArguments(cliText("qen-suche", "%1 erwartet eine Zahl ab 0: %2"), {name, text});
        break;
    case OptionId::Quiet: request.quiet = true; break;
    case OptionId::Null: request.nullAfterName = true; break;
    case OptionId::Colour:
    case OptionId::ColourBritish: {
        // Alone it means auto, as in grep.
        const auto when = value == nullptr ? std::optional(ColourWhen::Auto) : colourWhenOf(text);
        if (!when)
            return withArguments(cliText("qen-suche", "--color erwartet auto, always oder never: %1=%2"), {name, text});
        request.colour = *when;
        break;
    }
    case OptionId::NoMessages: request.noMessages = true; break;
    case OptionId::Threads:
        // Any number from 1: the engine takes no more threads than it can use.
        if (const auto count = number(1))
            request.threads = static_cast<unsigned>(*count);
        else
            return withArguments(cliText("qen-suche", "%1 erwartet eine Zahl ab 1: %2"), {name, text});
        break;
    case OptionId::Help: request.help = true; break;
    case OptionId::Version: request.version = true; break;
    }
    return {};
}

// The modes that -n can stand beside, and the ones that options such as --column or -A need.
bool linesMode(OutputMode mode)
{
    return mode == OutputMode::Lines || mode == OutputMode::Vimgrep || mode == OutputMode::Json;
}

// Settles what is written; the complaint about options that do not go
// together, or empty. -n goes with --vimgrep and --json, which then decide.
std::string settleOutput(ArgumentsSoFar& parse)
{
    SearchRequest& request = parse.request;
    // Holds the mode that has won so far, with the name it was typed by, so that a complaint can
    // quote both sides.
    std::optional<std::pair<OutputMode, std::string>> chosen;
    for (const auto& mode : parse.modes) {
        // The first mode is taken as it is, and a plain -n gives way to a more specific lines
        // mode. With -n --json -c, Lines is chosen, Json replaces it, and -c then fails against
        // --json.
        if (!chosen || (chosen->first == OutputMode::Lines && linesMode(mode.first))) {
            chosen = mode;
            continue;
        }
        // Repeating a mode does no harm, and -n after --vimgrep or --json changes nothing.
        // --vimgrep together with --json passes neither test and is refused.
        if (mode.first == chosen->first || (mode.first == OutputMode::Lines && linesMode(chosen->first)))
            continue;
        return withArguments(cliText("qen-suche", "%1 und %2 schließen einander aus"), {chosen->second, mode.second});
    }
    // Runs after all modes are settled, so -A 2 -l and -l -A 2 are refused alike. With no mode at
    // all, -A 2 acts as if -n had been given.
    if (!parse.contextOption.empty()) {
        if (!chosen)
            chosen = {OutputMode::Lines, parse.contextOption};
        else if (!linesMode(chosen->first))
            return withArguments(cliText("qen-suche", "%1 und %2 schließen einander aus"),
                                 {chosen->second, parse.contextOption});
    }
    // With nothing chosen, request.output keeps the default it was made with.
    if (chosen)
        request.output = chosen->first;
    if (request.output == OutputMode::Json && request.nullAfterName)
        return cliText("qen-suche", "--json und -0 schließen einander aus");
    // Each side takes its own number first, then the one from -C, then 0: -C 5 -A 2 gives 2 lines
    // after and 5 before.
    request.linesAfter = parse.after.value_or(parse.both.value_or(0));
    request.linesBefore = parse.before.value_or(parse.both.value_or(0));
    return {};
}

// The complaint about an option getopt_long refused; argument is the
// argument it stood in.
std::string refusal(int code, const std::string& argument, bool typedLong)
{
    // A long option loses its "=value" here, so "--foo=1" is named "--foo". A short one is named
    // from optopt, because its argument may hold several letters and only one of them was refused.
    const std::string name = typedLong ? argument.substr(0, argument.find('=')) : std::string("-") + char(optopt);
    // The table's own name is preferred, so an abbreviated long option is named in full.
    if (code == ':') {
        const CommandOption* option = optionOfValue(optopt);
        return withArguments(cliText("qen-suche", "%1 erwartet einen Wert"),
                             {option ? typedName(*option, typedLong) : name});
    }
    // Longer than two characters means that the letter stood in a cluster, as Z does in "-iZ"; the
    // whole argument is then shown as well, so that the user can find it.
    if (!typedLong)
        return argument.size() > 2
                   ? withArguments(cliText("qen-suche", "unbekannte Option: %1 (in %2)"), {name, argument})
                   : withArguments(cliText("qen-suche", "unbekannte Option: %1"), {name});
    // getopt_long leaves the option's value in optopt when a long option got a value that it
    // doesn't take, and 0 when the name is unknown or ambiguous.
    if (const CommandOption* option = optionOfValue(optopt); optopt != 0 && option != nullptr)
        return withArguments(cliText("qen-suche", "%1 nimmt keinen Wert: %2"), {typedName(*option, true), argument});
    // Collects the documented long names that begin with what was typed. A comma appears only once
    // there are two of them, and that is the test for an ambiguous option below.
    std::string meant;
    for (const CommandOption& option : commandOptions())
        if (option.longName != nullptr && option.help != nullptr &&
            std::string_view(option.longName).starts_with(name.substr(2)))
            meant += (meant.empty() ? "" : ", ") + std::string("--") + option.longName;
    if (meant.find(',') != std::string::npos)
        return withArguments(cliText("qen-suche", "mehrdeutige Option: %1 (%2)"), {name, meant});
    return withArguments(cliText("qen-suche", "unbekannte Option: %1"), {name});
}

// getopt_long keeps its place in globals.
std::mutex getoptLock;

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    // getopt_long skips the first word as the program's name, so the arguments have to start at
    // index 1.
    std::vector<std::string> words = {"qen-suche"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, so words must not grow or change once they
    // are taken. optarg points there too, which is why apply and the operands copy it.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string letters = shortOptions();
    const std::vector<option> longs = longOptions();

    ArgumentsSoFar parse;
    std::lock_guard lock(getoptLock);
    // A parse that ended early on a complaint may have left getopt_long in the middle of a
    // cluster, pointing into words that no longer exist; the reset drops that position.
    optind = 0; // starts getopt_long afresh
    // Keeps getopt_long from printing messages of its own; refusal words them in the messages
    // language.
    opterr = 0;
    const int argc = static_cast<int>(words.size());
    for (;;) {
        // Taken before the call, which moves optind on. For "-A 2" optind ends up past both words
        // while current still names "-A"; within a cluster it stays on the same word until the
        // last letter is read.
        const std::size_t current = optind == 0 ? 1 : static_cast<std::size_t>(optind);
        int longIndex = -1;
        const int code = getopt_long(argc, argv.data(), letters.c_str(), longs.data(), &longIndex);
        if (code == -1)
            break;
        const std::string argument = current < words.size() ? words[current] : std::string();
        const bool typedLong = argument.starts_with("--");
        // Because of the leading '-' in the letters, an operand is returned as if it were the
        // value of an option numbered 1.
        if (code == 1) {
            parse.operands.push_back(optarg);
            continue;
        }
        if (code == '?' || code == ':')
            return {std::nullopt, refusal(code, argument, typedLong)};
        // Other codes come from the two tables built above, so a row is found for each of them.
        const CommandOption* option = optionOfValue(code);
        // longIndex is reset to -1 on each turn and set only for a long option, so it tells which
        // spelling was used.
        const std::string complaint = apply(*option, typedName(*option, longIndex >= 0), optarg, parse);
        if (!complaint.empty())
            return {std::nullopt, complaint};
    }
    // What is left after "--" is taken as operands without a further look, even where it begins
    // with '-'.
    for (int i = optind; i < argc; ++i)
        parse.operands.push_back(words[static_cast<std::size_t>(i)]);

    SearchRequest& request = parse.request;
    // Returned ahead of the checks below, so --help needs no search term and isn't stopped by
    // modes that exclude each other. A wrong option anywhere has already ended the loop with its
    // complaint.
    if (request.help || request.version)
        return {request, {}};
    if (const std::string conflict = settleOutput(parse); !conflict.empty())
        return {std::nullopt, conflict};
    auto operand = parse.operands.begin();
    // Without -e or -f the first operand is the search term: "foo a b" looks for foo in a and b.
    // With either of them, every operand is a place.
    if (request.terms.empty()) {
        if (operand == parse.operands.end())
            return {std::nullopt, cliText("qen-suche", "kein Suchbegriff angegeben")};
        request.terms.push_back({false, *operand++});
    }
    // Without an operand left, places keeps its default; placesGiven records that the user named
    // them.
    if (operand != parse.operands.end()) {
        request.places.assign(operand, parse.operands.end());
        request.placesGiven = true;
    }
    // Standard input can be read to its end only once, so a second "-" would find nothing.
    if (std::count(request.places.begin(), request.places.end(), "-") > 1)
        return {std::nullopt, cliText("qen-suche", "- (die Standardeingabe) steht mehr als einmal")};
    return {request, {}};
}

// Unlike the program's own texts, which are Windows-1252 bytes, this one is
// for a terminal and so UTF-8.
std::string usageText()
{
    constexpr std::size_t width = 80;
    const auto paragraph = [&](const char* text) { return wrappedText(text, width, 0) + "\n"; };
    std::string text = cliText("qen-suche", "Aufruf: qen-suche [OPTION]... [--] SUCHBEGRIFF [ORT]...\n"
                                            "       qen-suche [OPTION]... -e SUCHBEGRIFF... [ORT]...\n"
                                            "       qen-suche [OPTION]... -f DATEI [ORT]...\n");
    // clang-format off
    text += paragraph(cliText("qen-suche",
        "Sucht die Listings (*.LST) in jedem ORT, der Reihe nach, die eine Zeile mit SUCHBEGRIFF enthalten, "
        "und gibt ihre Namen sortiert aus. Ein ORT ist ein Verzeichnis oder ein Listing, das selbst durchsucht "
        "wird; - ist die Standardeingabe, als ein Listing namens (standard input). Ohne ORT: das aktuelle "
        "Verzeichnis, Treffer mit bloßem Namen; mit ORT ohne -r: Treffer als ORT/NAME."));
    // The entry for "--" that follows is put together by hand: its text is wrapped with an indent
    // of 30, and substr(8) cuts off eight of those spaces to make room for the eight characters of
    // "      --", which keeps the text in its column.
    text += optionHelp(width);
    // In the column of the options' texts, as optionHelp writes them.
    text += "      --" + wrappedText(cliText("qen-suche", "Ende der Optionen (vor einem Suchbegriff mit -)"), width, 30).substr(8)
            + "\n";
    // The pieces of a paragraph are joined into one literal before cliText sees it, and the whole
    // of it is the key into the catalogue. If a single character changes here but not there,
    // English users get this paragraph in German.
    text += paragraph(cliText("qen-suche",
        "Eine lange Option darf abgekürzt werden, solange sie eindeutig bleibt (--ign für --ignore-case)."));
    text += paragraph(cliText("qen-suche",
        "Eine Zeile wird gelesen, wie der Betrachter sie zeigt: als UTF-8, wo sie gültiges UTF-8 ist, sonst "
        "als Windows-1252; eine Zeile über 261 Bytes wird in Stücke geteilt, und ein Suchbegriff steht nur "
        "innerhalb eines Stücks. SUCHBEGRIFF ist Text (UTF-8; anderes wird als Windows-1252 gelesen) und steht "
        "in einer Zeile, wo seine Zeichen in ihr stehen. Ohne Groß-/Kleinschreibung gelten a-z und à-þ als A-Z "
        "und À-Þ; jedes andere Zeichen steht nur für sich."));
    text += paragraph(cliText("qen-suche",
        "Mit -E ist jeder Suchbegriff ein regulärer Ausdruck von RE2, auf den Text der Zeile als Unicode "
        "angewandt (. ist ein Zeichen); ein Ausdruck, den RE2 nicht annimmt, ist ein Fehler, bevor gesucht "
        "wird. -i faltet dann nach RE2 jeden Buchstaben mit Groß- und Kleinform, weiter als bei festen "
        "Suchbegriffen; -w verlangt die Fundstelle als ganzes Wort wie oben."));
    text += paragraph(cliText("qen-suche",
        "Mehrere Suchbegriffe (-e, -f): eine Zeile trifft, wenn sie einen von ihnen enthält; mit -a nur in "
        "Listings, die jeden enthalten. Farbig wird jede Fundstelle jedes Suchbegriffs."));
    text += paragraph(cliText("qen-suche",
        "Zeilennummern: -n zählt ab 1 die Zeilen, wie der Betrachter sie zeigt (jedes Stück einer langen "
        "Zeile für sich), und TEXT ist das Stück. --vimgrep und --json zählen die Zeilen nach Zeilenenden, wie "
        "jeder Editor sie zählt, und geben die ganze Zeile der Datei; SPALTE zählt ab 1 Bytes ihres Textes in "
        "UTF-8. Auf einem Terminal wird jedes Steuerzeichen außer dem Tabulator in Namen und Zeilen als \\x "
        "und zwei Hexziffern gezeigt (ESC als \\x1b); in eine Datei oder Pipe gehen die Bytes, wie sie sind."));
    text += paragraph(cliText("qen-suche",
        "Meldungen stehen auf der Standardfehlerausgabe und beginnen mit \"qen-suche: \". Sie sind deutsch, auch "
        "der Grund, den das System nennt, außer wo die Locale Englisch verlangt (LC_ALL, LC_MESSAGES, LANG, "
        "LANGUAGE): dann sind sie und diese Hilfe englisch."));
    text += paragraph(cliText("qen-suche",
        "Endestatus: 0 mit Treffern (mit -L: mit einem Listing ohne Treffer), 1 ohne, 2 bei einem Fehler: ein "
        "falscher Aufruf, ein leerer Suchbegriff, ein Ausdruck, den RE2 nicht annimmt, ein ORT, den es nicht "
        "gibt oder der nicht zu betreten ist, ein Listing oder Verzeichnis, das nicht lesbar ist (auch wenn es "
        "Treffer gab; jedes wird als \"qen-suche: PFAD: Grund\" genannt, die übrigen werden weiter "
        "durchsucht), ein Fehler beim Schreiben. Treffer und Zeilen kommen heraus, sobald alles vor ihnen "
        "feststeht; liest ein Leser nicht zu Ende (| head), endet qen-suche still und sofort."));
    // clang-format on
    text += cliText("qen-suche", "Einstellungen (Umgebungsvariablen) des Fensterprogramms qen-suchmaschine:\n"
                                 "  QEN_DRIVES   die Laufwerkstabelle, z. B. C=/,D=/srv/listings (sonst: C=/);\n"
                                 "               qen-suche braucht sie nicht: ORT ist ein beliebiges Verzeichnis\n"
                                 "  QEN_WINDIR   das Verzeichnis der QENBASIC.INI (ohne Angabe: $XDG_CONFIG_HOME,\n"
                                 "               sonst ~/.config); von qen-suche nicht gelesen\n");
    return text;
}

} // namespace qen
