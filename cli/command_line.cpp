/*
 * Turns the arguments into either a search request or a German complaint; it prints nothing and
 * does not end the program. One loop walks the arguments: operands are collected, while long
 * options and groups of short ones write into a shared Parse and may move the loop's index past a
 * value they take. An empty complaint means success at each level, and the first real one stops
 * the parse. Conflicts are checked and operands split into term and places only after the loop, so
 * options may also follow operands.
 */
#include "cli/command_line.h"

#include <optional>
#include <string>

namespace qen {

namespace {

// What the arguments have said so far: the request, the term an -e gave,
// and the option that asked for lines, for a complaint that names it.
struct Parse {
    SearchRequest request;
    // Optional, so that -e with an empty value still counts as given; the first operand is then a
    // place and not the term.
    std::optional<std::string> termOption;
    // The first such option as typed; it stays empty as long as none was given.
    std::string linesOption;
    // Kept in the order typed. Whether the first one is the term is known only at the end, since
    // -e may come after it.
    std::vector<std::string> operands;
};

void askForLines(Parse& parse, const std::string& option)
{
    parse.request.lines = true;
    // The first option keeps its place: after "-n -C 2 -c" the complaint names -n.
    if (parse.linesOption.empty())
        parse.linesOption = option;
}

// --color or --colour, alone or with =WHEN.
bool isColourOption(const std::string& option)
{
    // The prefix alone is not enough: "--colored" begins with "--color", but the next character is
    // neither the end nor '=', so it goes on to be refused as unknown.
    for (const std::string_view name : {"--color", "--colour"})
        if (option.compare(0, name.size(), name) == 0 && (option.size() == name.size() || option[name.size()] == '='))
            return true;
    return false;
}

// Alone it means auto, as in grep. False for a WHEN that is none of the three.
bool applyColourOption(const std::string& option, SearchRequest& request)
{
    const auto equals = option.find('=');
    const auto when = equals == std::string::npos ? ColourWhen::Auto : colourWhenOf(option.substr(equals + 1));
    // A wrong WHEN leaves the request as it was. When the option is repeated, the last valid one
    // counts.
    if (when)
        request.colour = *when;
    return when.has_value();
}

// Sets what an option without a value asks for; false for an unknown one.
// option is as typed: "-i" or "--ignore-case".
bool applyFlag(const std::string& option, Parse& parse)
{
    SearchRequest& request = parse.request;
    if (option == "-i" || option == "--ignore-case")
        request.ignoreCase = true;
    else if (option == "-w" || option == "--word")
        request.wholeWord = true;
    else if (option == "-r" || option == "--subdirectories")
        request.subdirectories = true;
    else if (option == "-c" || option == "--count")
        request.countOnly = true;
    else if (option == "-n" || option == "--lines")
        askForLines(parse, option);
    else if (option == "--json") {
        // JSON output implies lines, so --json together with -c is refused in conflictOf, with
        // --json named as the cause unless another option asked for lines first.
        request.json = true;
        askForLines(parse, option);
    } else if (option == "-q" || option == "--quiet")
        request.quiet = true;
    else if (option == "-0" || option == "--null")
        request.nullAfterName = true;
    else if (option == "-s" || option == "--no-messages")
        request.noMessages = true;
    else if (option == "-h" || option == "--help")
        request.help = true;
    else if (option == "--version")
        request.version = true;
    else
        return false;
    return true;
}

// Must agree with applyValue: a name added here without a branch of its own there would be handled
// as a context option, because that is where applyValue ends up.
bool takesValue(const std::string& option)
{
    for (const char* name : {"-j", "--threads", "-A", "-B", "-C", "-m", "--max-count", "-e"})
        if (option == name)
            return true;
    return false;
}

std::optional<std::uint64_t> numberOf(const std::string& value, std::uint64_t highest)
{
    // Nine digits at most keep std::stoull from overflowing and throwing. The digit test keeps out
    // signs, blanks and trailing letters, which std::stoull would accept: "-1", " 5" and "5x" all
    // yield nothing.
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::uint64_t number = std::stoull(value);
    if (number > highest)
        return std::nullopt;
    return number;
}

// Applies the value of an option that takes one; the complaint when it is
// wrong, else empty.
std::string applyValue(const std::string& option, const std::string& value, Parse& parse)
{
    SearchRequest& request = parse.request;
    if (option == "-j" || option == "--threads") {
        // Any number from 1: the engine takes no more threads than it can use.
        const auto count = numberOf(value, 999'999'999);
        // Zero is a valid number to numberOf, so it is turned away here.
        if (!count || *count < 1)
            return option + " erwartet eine Zahl ab 1: " + value;
        request.threads = static_cast<unsigned>(*count);
        return {};
    }
    if (option == "-e") {
        // A second -e is refused instead of replacing the first, even if the first value was
        // empty.
        if (parse.termOption)
            return "-e steht mehr als einmal: es gibt einen Suchbegriff je Aufruf";
        parse.termOption = value;
        return {};
    }
    // The options left at this point, -m, --max-count, -A, -B and -C, all take a number from 0.
    const auto number = numberOf(value, 999'999'999);
    if (!number)
        return option + " erwartet eine Zahl ab 0: " + value;
    if (option == "-m" || option == "--max-count") {
        request.maxCount = *number;
        return {};
    }
    // Only -A, -B and -C get this far.
    request.context = true;
    // The two negative tests let -C set both sides, while -A and -B set one each. Later options
    // overwrite earlier ones side by side: "-C 5 -A 1" gives five lines before and one after.
    if (option != "-B")
        request.linesAfter = *number;
    if (option != "-A")
        request.linesBefore = *number;
    askForLines(parse, option);
    return {};
}

// The value of the option that stands at arguments[at]: given after '='
// (long options) or as the next argument, which is then passed over.
std::string applyValueOption(const std::string& option, std::optional<std::string> value,
                             const std::vector<std::string>& arguments, std::size_t& at, Parse& parse)
{
    // An empty value after '=' is still a value: "--threads=" is passed on and refused as no
    // number, and the next argument is left alone.
    if (!value) {
        if (at + 1 >= arguments.size())
            return option + " erwartet einen Wert";
        // Moves the caller's index too, so the main loop does not read the value again as an
        // option or operand. The value is taken whatever it looks like: in "-e --" the term is
        // "--", and the options do not end there.
        value = arguments[++at];
    }
    return applyValue(option, *value, parse);
}

std::string applyLongOption(const std::vector<std::string>& arguments, std::size_t& at, Parse& parse)
{
    const std::string& argument = arguments[at];
    // Comes before the options with values because WHEN is optional and counts only after '='. In
    // "--color always" the second word is therefore an operand.
    if (isColourOption(argument))
        return applyColourOption(argument, parse.request) ? std::string()
                                                          : "--color erwartet auto, always oder never: " + argument;
    const auto equals = argument.find('=');
    // Without '=' the position is npos, and substr then returns the whole argument.
    const std::string name = argument.substr(0, equals);
    if (takesValue(name)) {
        const auto value = equals == std::string::npos ? std::nullopt : std::optional(argument.substr(equals + 1));
        return applyValueOption(name, value, arguments, at, parse);
    }
    // The whole argument is compared, not just the name, so a flag given a value, such as
    // "--quiet=1", matches nothing and is reported as unknown.
    return applyFlag(argument, parse) ? std::string() : "unbekannte Option: " + argument;
}

// A group of short options, "-inC2": a letter that takes a value takes the
// rest of the group, or else the next argument.
std::string applyShortGroup(const std::vector<std::string>& arguments, std::size_t& at, Parse& parse)
{
    const std::string group = arguments[at];
    // Starts behind the dash. In "-inC2" the letters i and n set their flags, then C finds "2"
    // left over and takes it as its value.
    for (std::size_t i = 1; i < group.size(); ++i) {
        const std::string option = std::string("-") + group[i];
        if (takesValue(option)) {
            const auto rest = i + 1 < group.size() ? std::optional(group.substr(i + 1)) : std::nullopt;
            // Ends the group, since the value has used up the remaining letters or the group had
            // none left.
            return applyValueOption(option, rest, arguments, at, parse);
        }
        // Letters before the unknown one have already taken effect, which does no harm: the
        // complaint makes parseCommandLine drop the request.
        if (!applyFlag(option, parse))
            return "unbekannte Option: " + option + (group.size() > 2 ? " (in " + group + ")" : "");
    }
    return {};
}

bool isOption(const std::string& argument)
{
    // A lone "-" and an empty argument are operands.
    return argument.size() > 1 && argument[0] == '-';
}

// The complaint about options that do not go together, or empty.
std::string conflictOf(const Parse& parse)
{
    const SearchRequest& request = parse.request;
    // askForLines sets the flag and the option's name together, so there is a name to put into the
    // message.
    if (request.countOnly && request.lines)
        return "-c und " + parse.linesOption + " schließen einander aus";
    if (request.json && request.nullAfterName)
        return "--json und -0 schließen einander aus";
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    Parse parse;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // Once the options have ended, everything is an operand, including a second "--".
        if (optionsEnded || !isOption(argument)) {
            parse.operands.push_back(argument);
            continue;
        }
        // Has to come before the dispatch below, where "--" would pass for a long option and be
        // refused as unknown.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::string complaint = argument.rfind("--", 0) == 0 ? applyLongOption(arguments, at, parse)
                                                                   : applyShortGroup(arguments, at, parse);
        // Arguments after the first mistake are not looked at: "--foo --help" complains about
        // --foo and shows no help.
        if (!complaint.empty())
            return {std::nullopt, complaint};
    }
    SearchRequest& request = parse.request;
    // Answered before the conflict and term checks, so "--help" needs no search term and works
    // even next to "-n -c".
    if (request.help || request.version)
        return {request, {}};
    if (const std::string conflict = conflictOf(parse); !conflict.empty())
        return {std::nullopt, conflict};
    auto operand = parse.operands.begin();
    // With -e every operand is a place; without it the first operand is the term and the iterator
    // moves on to the places.
    if (parse.termOption) {
        request.term = *parse.termOption;
    } else {
        if (operand == parse.operands.end())
            return {std::nullopt, "kein Suchbegriff angegeben"};
        request.term = *operand++;
    }
    // Without a place the request keeps the default it was created with.
    if (operand != parse.operands.end())
        request.places.assign(operand, parse.operands.end());
    return {request, {}};
}

// Unlike the program's own texts, which are Windows-1252 bytes, this one is
// for a terminal and so UTF-8.
std::string usageText()
{
    // Nothing ties this text to the parser: a new or changed option has to be entered here as well
    // as in applyFlag, or in takesValue and applyValue.
    return "Aufruf: qen-suche [OPTION]... [--] SUCHBEGRIFF [ORT]...\n"
           "       qen-suche [OPTION]... -e SUCHBEGRIFF [ORT]...\n"
           "Sucht die Listings (*.LST) in jedem ORT, der Reihe nach, die eine Zeile mit SUCHBEGRIFF\n"
           "enthalten, und gibt ihre Namen sortiert aus. Ein ORT ist ein Verzeichnis oder ein Listing,\n"
           "das selbst durchsucht wird; ohne ORT: das aktuelle Verzeichnis.\n"
           "\n"
           "  -i, --ignore-case      Groß-/Kleinschreibung nicht beachten\n"
           "  -w, --word             SUCHBEGRIFF nur als ganzes Wort: vor und nach ihm kein Buchstabe,\n"
           "                         keine Ziffer und kein _\n"
           "  -e SUCHBEGRIFF         der Suchbegriff, auch wenn er mit - beginnt\n"
           "  -r, --subdirectories   Unterverzeichnisse einschließen; Treffer mit absolutem Pfad\n"
           "  -n, --lines            jede Zeile mit SUCHBEGRIFF ausgeben, als NAME:NUMMER:TEXT\n"
           "  -A ANZAHL              dazu ANZAHL Zeilen danach (wie -n), als NAME-NUMMER-TEXT\n"
           "  -B ANZAHL              dazu ANZAHL Zeilen davor (wie -n)\n"
           "  -C ANZAHL              dazu ANZAHL Zeilen davor und danach (wie -n); -- trennt Gruppen,\n"
           "                         die nicht aneinanderstoßen\n"
           "  -m, --max-count ANZAHL höchstens ANZAHL Zeilen mit SUCHBEGRIFF je Listing; dort endet\n"
           "                         seine Suche\n"
           "  -c, --count            nur \"Gefunden: \" und die Zahl der Treffer ausgeben (nicht mit -n)\n"
           "  -q, --quiet            nichts ausgeben; Endestatus 0 beim ersten Treffer, der die Suche beendet\n"
           "      --json             die Zeilen als JSON, ein Objekt je Zeile, wie rg --json sie schreibt\n"
           "                         (begin, match, context, end, summary)\n"
           "  -0, --null             jeden Namen mit einem NUL-Byte beenden statt mit einem Zeilenende,\n"
           "                         mit -n statt mit dem Doppelpunkt (Namen dürfen Zeilenenden enthalten)\n"
           "      --color[=WANN]     Namen, Nummern und Fundstellen farbig; WANN ist auto (Vorgabe: nur auf\n"
           "                         einem Terminal, ohne NO_COLOR und nicht bei TERM=dumb), always oder never\n"
           "  -s, --no-messages      keine Meldungen über Orte, Listings und Verzeichnisse, die nicht lesbar\n"
           "                         sind (der Endestatus bleibt 2)\n"
           "  -j, --threads ANZAHL   mit ANZAHL Threads suchen (Vorgabe: so viele, wie Prozessoren für\n"
           "                         qen-suche da sind); die Ausgabe ist für jede ANZAHL dieselbe\n"
           "  -h, --help             diese Hilfe\n"
           "      --version          die Version\n"
           "  --                     Ende der Optionen (für einen Suchbegriff, der mit - beginnt)\n"
           "\n"
           "Eine Zeile wird gelesen, wie der Betrachter sie zeigt: als UTF-8, wo sie gültiges UTF-8 ist,\n"
           "sonst als Windows-1252. SUCHBEGRIFF ist Text (UTF-8; anderes wird als Windows-1252 gelesen)\n"
           "und steht in einer Zeile, wo seine Zeichen in ihr stehen. Ohne Groß-/Kleinschreibung gelten\n"
           "a-z und à-þ als A-Z und À-Þ; jedes andere Zeichen steht nur für sich.\n"
           "\n"
           "Ausgabe mit -n: die Listings in der Reihenfolge der Trefferliste, ihre Zeilen in der Reihenfolge\n"
           "der Datei. NUMMER zählt ab 1 die Zeilen, wie der Betrachter sie zeigt: ein Stück einer Zeile über\n"
           "261 Bytes ist eine Zeile für sich. TEXT ist die Zeile ohne Zeilenende in UTF-8, gelesen wie oben.\n"
           "Auf einem Terminal wird jedes Steuerzeichen außer dem Tabulator in Namen und Zeilen als \\x und\n"
           "zwei Hexziffern gezeigt (ESC als \\x1b); in eine Datei oder Pipe gehen die Bytes, wie sie sind.\n"
           "\n"
           "Meldungen stehen auf der Standardfehlerausgabe, beginnen mit \"qen-suche: \" und sind deutsch,\n"
           "auch der Grund, den das System nennt, in jeder Locale.\n"
           "\n"
           "Endestatus: 0 mit Treffern, 1 ohne Treffer, 2 bei einem Fehler: ein falscher Aufruf, ein\n"
           "leerer Suchbegriff, ein ORT, den es nicht gibt oder der nicht zu betreten ist, ein Listing oder\n"
           "Verzeichnis, das nicht lesbar ist (auch wenn es Treffer gab; jedes wird als\n"
           "\"qen-suche: PFAD: Grund\" genannt, die übrigen werden weiter durchsucht), ein Fehler beim\n"
           "Schreiben. Treffer und Zeilen kommen heraus, sobald alles vor ihnen feststeht; liest ein Leser\n"
           "nicht zu Ende (| head), endet qen-suche still und sofort.\n"
           "\n"
           "Einstellungen (Umgebungsvariablen) des Fensterprogramms qen-suchmaschine:\n"
           "  QEN_DRIVES   die Laufwerkstabelle, z. B. C=/,D=/srv/listings (ohne Angabe: C=/);\n"
           "               qen-suche braucht sie nicht: ORT ist ein beliebiges Verzeichnis\n"
           "  QEN_WINDIR   das Verzeichnis der QENBASIC.INI (ohne Angabe: $XDG_CONFIG_HOME,\n"
           "               sonst ~/.config); von qen-suche nicht gelesen\n";
}

} // namespace qen
