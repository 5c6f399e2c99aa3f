#include "cli/command_line.h"

#include <optional>
#include <string>

namespace qen {

namespace {

// --color or --colour, alone or with =WHEN.
bool isColourOption(const std::string& option)
{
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
    if (when)
        request.colour = *when;
    return when.has_value();
}

// Sets the flag that a long or short option names; false for an unknown one.
bool applyOption(const std::string& option, SearchRequest& request)
{
    if (option == "-i" || option == "--ignore-case")
        request.ignoreCase = true;
    else if (option == "-r" || option == "--subdirectories")
        request.subdirectories = true;
    else if (option == "-c" || option == "--count")
        request.countOnly = true;
    else if (option == "-n" || option == "--lines")
        request.lines = true;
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

bool applyShortGroup(const std::string& group, SearchRequest& request)
{
    for (std::size_t i = 1; i < group.size(); ++i)
        if (!applyOption(std::string("-") + group[i], request))
            return false;
    return true;
}

bool isOption(const std::string& argument)
{
    return argument.size() > 1 && argument[0] == '-';
}

// -j N, -jN, --threads N, --threads=N. The value of an option that is last
// on the line is missing (empty).
std::optional<std::string> threadsValue(const std::vector<std::string>& arguments, std::size_t& at)
{
    const std::string& argument = arguments[at];
    if (argument == "-j" || argument == "--threads")
        return ++at < arguments.size() ? arguments[at] : std::string();
    if (argument.rfind("--threads=", 0) == 0)
        return argument.substr(std::string("--threads=").size());
    if (argument.size() > 2 && argument.rfind("-j", 0) == 0)
        return argument.substr(2);
    return std::nullopt;
}

// A number of threads from 1 up (the engine takes no more than it can use).
std::optional<unsigned> threadCountOf(const std::string& value)
{
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned count = static_cast<unsigned>(std::stoul(value));
    if (count < 1)
        return std::nullopt;
    return count;
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    SearchRequest request;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (optionsEnded || !isOption(argument)) {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (const auto value = threadsValue(arguments, at)) {
            const auto count = threadCountOf(*value);
            if (!count)
                return {std::nullopt, "-j erwartet eine Zahl ab 1: " + *value};
            request.threads = *count;
        } else if (isColourOption(argument)) {
            if (!applyColourOption(argument, request))
                return {std::nullopt, "--color erwartet auto, always oder never: " + argument};
        } else if (argument.rfind("--", 0) == 0 ? !applyOption(argument, request)
                                                : !applyShortGroup(argument, request)) {
            return {std::nullopt, "unbekannte Option: " + argument};
        }
    }
    if (request.help || request.version)
        return {request, {}};
    if (request.countOnly && request.lines)
        return {std::nullopt, "-c und -n schließen einander aus"};
    if (operands.empty())
        return {std::nullopt, "kein Suchbegriff angegeben"};
    if (operands.size() > 2)
        return {std::nullopt, "zu viele Argumente: " + operands[2]};
    request.term = operands[0];
    if (operands.size() == 2)
        request.directory = operands[1];
    return {request, {}};
}

// Unlike the program's own texts, which are Windows-1252 bytes, this one is
// for a terminal and so UTF-8.
std::string usageText()
{
    return "Aufruf: qen-suche [OPTION]... [--] SUCHBEGRIFF [VERZEICHNIS]\n"
           "Sucht die Listings (*.LST) in VERZEICHNIS (ohne Angabe: dem aktuellen Verzeichnis), die eine Zeile\n"
           "mit SUCHBEGRIFF enthalten, und gibt ihre Namen sortiert aus.\n"
           "\n"
           "  -i, --ignore-case      Groß-/Kleinschreibung nicht beachten\n"
           "  -r, --subdirectories   Unterverzeichnisse einschließen; Treffer mit absolutem Pfad\n"
           "  -n, --lines            jede Zeile mit SUCHBEGRIFF ausgeben, als NAME:NUMMER:TEXT\n"
           "  -c, --count            nur \"Gefunden: \" und die Zahl der Treffer ausgeben (nicht mit -n)\n"
           "  -0, --null             jeden Namen mit einem NUL-Byte beenden statt mit einem Zeilenende,\n"
           "                         mit -n statt mit dem Doppelpunkt (Namen dürfen Zeilenenden enthalten)\n"
           "      --color[=WANN]     Namen, Nummern und Fundstellen farbig; WANN ist auto (Vorgabe: nur auf\n"
           "                         einem Terminal, ohne NO_COLOR und nicht bei TERM=dumb), always oder never\n"
           "  -s, --no-messages      keine Meldungen über Listings und Verzeichnisse, die nicht lesbar sind\n"
           "                         (der Endestatus bleibt 2)\n"
           "  -j, --threads ANZAHL   mit ANZAHL Threads suchen (Vorgabe: so viele, wie Prozessoren für\n"
           "                         qen-suche da sind); die Ausgabe ist für jede ANZAHL dieselbe\n"
           "  -h, --help             diese Hilfe\n"
           "      --version          die Version\n"
           "  --                     Ende der Optionen (für einen Suchbegriff, der mit - beginnt)\n"
           "\n"
           "Ausgabe mit -n: die Listings in der Reihenfolge der Trefferliste, ihre Zeilen in der Reihenfolge\n"
           "der Datei. NUMMER zählt ab 1 die Zeilen, wie der Betrachter sie zeigt: ein Stück einer Zeile über\n"
           "261 Bytes ist eine Zeile für sich. TEXT ist die Zeile ohne Zeilenende in UTF-8: eine Zeile, die\n"
           "gültiges UTF-8 ist, bleibt, wie sie ist; jede andere wird aus Windows-1252 umgewandelt.\n"
           "\n"
           "SUCHBEGRIFF wird in Windows-1252 gesucht, der Codierung der Listings; ein Suchbegriff mit einem\n"
           "Zeichen, das es dort nicht gibt (etwa Ł), wird abgelehnt.\n"
           "\n"
           "Endestatus: 0 mit Treffern, 1 ohne Treffer, 2 bei einem Fehler: ein falscher Aufruf, ein\n"
           "abgelehnter Suchbegriff, ein Verzeichnis, das nicht zu betreten ist, ein Listing oder Verzeichnis,\n"
           "das nicht lesbar ist (auch wenn es Treffer gab; jedes wird als \"qen-suche: PFAD: Grund\"\n"
           "genannt), ein Fehler beim Schreiben.\n"
           "Treffer und Zeilen kommen heraus, sobald alle vor ihnen feststehen; liest ein Leser nicht zu\n"
           "Ende (| head), endet qen-suche still und sofort.\n"
           "\n"
           "Einstellungen (Umgebungsvariablen) des Fensterprogramms qen-suchmaschine:\n"
           "  QEN_DRIVES   die Laufwerkstabelle, z. B. C=/,D=/srv/listings (ohne Angabe: C=/);\n"
           "               qen-suche braucht sie nicht: VERZEICHNIS ist ein beliebiges Verzeichnis\n"
           "  QEN_WINDIR   das Verzeichnis der QENBASIC.INI (ohne Angabe: $XDG_CONFIG_HOME,\n"
           "               sonst ~/.config); von qen-suche nicht gelesen\n";
}

} // namespace qen
