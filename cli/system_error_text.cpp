/*
 * Turns an errno value into a sentence for a message, with the source chosen by the message
 * language. English asks the C library for its untranslated description, while German searches a
 * fixed table from the top. Both fall back to the bare number, so an unlisted error can still be
 * told from others. The value comes in as an argument, so a caller has to save errno before
 * another call overwrites it.
 */
#include "cli/system_error_text.h"

#include "platform/message_language.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace qen {

namespace {

// The wording of the C library's German messages.
const std::pair<int, const char*> reasons[] = {
    {EPERM, "Die Operation ist nicht erlaubt"},
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {EINTR, "Unterbrechung während des Betriebssystemaufrufs"},
    {EIO, "Eingabe-/Ausgabefehler"},
    {ENXIO, "Kein solches Gerät oder Adresse"},
    {EBADF, "Ungültiger Dateideskriptor"},
    {EAGAIN, "Die Ressource ist zur Zeit nicht verfügbar"},
    {ENOMEM, "Nicht genügend Hauptspeicher verfügbar"},
    {EACCES, "Keine Berechtigung"},
    {EBUSY, "Das Gerät oder die Ressource ist belegt"},
    {ENODEV, "Kein passendes Gerät gefunden"},
    {ENOTDIR, "Ist kein Verzeichnis"},
    {EISDIR, "Ist ein Verzeichnis"},
    {EINVAL, "Das Argument ist ungültig"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EMFILE, "Zu viele offene Dateien"},
    {EFBIG, "Die Datei ist zu groß"},
    {ENOSPC, "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"},
    {EROFS, "Dateisystem nur lesbar"},
    {EPIPE, "Datenübergabe unterbrochen (broken pipe)"},
    {ENAMETOOLONG, "Dateiname zu lang"},
    {ELOOP, "Zu viele Ebenen aus symbolischen Links"},
    {EOVERFLOW, "Der Wert ist zu groß für den definierten Datentyp"},
    {ENOTCONN, "Der Transportendpunkt ist nicht verbunden"},
    {ETIMEDOUT, "Die Wartezeit für die Verbindung ist abgelaufen"},
    {ESTALE, "Veraltete Dateizugriffsnummer (file handle)"},
    {EDQUOT, "Der zugewiesene Plattenplatz (Quota) ist überschritten"},
};

} // namespace

std::string systemErrorText(int error)
{
    // In English, the C library's own wording, whatever the locale.
    if (messageLanguage() == MessageLanguage::English) {
        // The GNU function returns null for a number it does not know, and a std::string must not
        // be built from null, hence the check.
        const char* text = strerrordesc_np(error);
        return text != nullptr ? text : "system error " + std::to_string(error);
    }
    for (const auto& [code, text] : reasons)
        if (code == error)
            return text;
    // A value outside the table keeps its number: 9999 gives "Systemfehler 9999".
    return "Systemfehler " + std::to_string(error);
}

} // namespace qen
