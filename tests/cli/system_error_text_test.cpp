/*
 * Checks that error numbers give German texts by default and English ones under an English
 * LC_MESSAGES, and that an unlisted number such as 4242 appears in the text itself.
 */
#include "cli/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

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

TEST(SystemErrorText, InEnglishTheCLibrarysOwnWording)
{
    setenv("LC_MESSAGES", "en_US.UTF-8", 1);
    EXPECT_EQ(systemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(systemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(systemErrorText(4242), "system error 4242");
    // The variable belongs to the whole process, so German is put back for later tests; the check
    // after it would fail if the first call fixed the language.
    setenv("LC_MESSAGES", "C", 1);
    EXPECT_EQ(systemErrorText(EACCES), "Keine Berechtigung");
}

} // namespace
} // namespace qen
