/*
 * Turns the command line into a finished text and leaves the printing to the caller. The main
 * function asks twice: first only whether there is an answer, then again once the catalogue is
 * installed, so the text must be built afresh on each call and not kept from the first.
 */
#include "app/desktop_arguments.h"

#include "platform/text_arguments.h"

#include <QCoreApplication>

namespace qen {
namespace {

std::string versionText(std::string_view version)
{
    // A string_view does not join to a string with +, hence the copy; version "1.2" gives
    // "qen-suchmaschine 1.2" and a line end.
    return "qen-suchmaschine " + std::string(version) + "\n";
}

// UTF-8, for a terminal; in the catalogue's language when one is installed.
std::string helpText(std::string_view version)
{
    // The joined literals form one lookup key together with the context name; changing a single
    // character here loses the translation until the catalogue follows.
    const QString text = QCoreApplication::translate(
        "DesktopArguments",
        "Aufruf: qen-suchmaschine\n"
        "Qen-Suchmaschine %1: sucht in Programmlistings (*.LST) nach einem\n"
        "Suchbegriff, in einem Verzeichnis oder mit allen Verzeichnissen darunter, und zeigt die\n"
        "Listings mit Treffern. Ein Fensterprogramm; es liest keine Argumente (in einem Terminal\n"
        "sucht qen-suche).\n"
        "\n"
        "  --help      diese Hilfe\n"
        "  --version   die Version\n"
        "\n"
        "Einstellungen (Umgebungsvariablen):\n"
        "  QEN_DRIVES        die Laufwerkstabelle, z. B. C=/,D=/srv/listings (ohne Angabe: C=/)\n"
        "  QEN_WINDIR        das Verzeichnis der QENBASIC.INI, die den Qen-Basic-Interpreter nennt\n"
        "                    (ohne Angabe: $XDG_CONFIG_HOME, sonst ~/.config)\n"
        "  DISPLAY           der X-Bildschirm, auf dem das Fenster erscheint\n"
        "  QT_SCALE_FACTOR   die Vergrößerung des Fensters; es passt sich dem Bildschirm an\n"
        "  QT_ACCESSIBILITY  1: Bildschirmleser erreichen jedes Steuerelement\n");
    // The version goes in after translation, so the key keeps its %1 and stays the same from
    // release to release.
    return withArguments(text.toStdString(), {version});
}

} // namespace

std::optional<std::string> desktopArgumentAnswer(const std::vector<std::string_view>& arguments,
                                                 std::string_view version)
{
    // The first match in command-line order wins: "--version --help" gives the version. Other
    // arguments are passed over without complaint, "--help=x" among them, as only the exact
    // spelling counts.
    for (const std::string_view argument : arguments) {
        if (argument == "--help")
            return helpText(version);
        if (argument == "--version")
            return versionText(version);
    }
    // Also the result for an empty list; the main function then goes on to open the window.
    return std::nullopt;
}

} // namespace qen
