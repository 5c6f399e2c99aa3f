/*
 * Pins the German wording of four errno values and the fallback: a number without a wording, here
 * 4242, comes out as "Systemfehler 4242".
 */
#include "cli/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace qen {
namespace {

TEST(SystemErrorText, GermanReasonsOrTheNumber)
{
    EXPECT_EQ(systemErrorText(EACCES), "Keine Berechtigung");
    EXPECT_EQ(systemErrorText(ENOENT), "Datei oder Verzeichnis nicht gefunden");
    EXPECT_EQ(systemErrorText(EIO), "Eingabe-/Ausgabefehler");
    EXPECT_EQ(systemErrorText(ENOSPC), "Auf dem Gerät ist kein Speicherplatz mehr verfügbar");
    EXPECT_EQ(systemErrorText(4242), "Systemfehler 4242");
}

} // namespace
} // namespace qen
