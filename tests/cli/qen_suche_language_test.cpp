// qen-suche's messages in the language the environment asks for: German,
// its own, unless English is asked for.

#include "tests/support/case_names.h"
#include "tests/support/qen_suche_run.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

namespace qen::test {
namespace {

// One environment and the four texts expected under it. The cases fill it by position and the text
// fields share one type, so two swapped texts still compile and show up only as a failing test.
struct Language {
    const char* name;
    QStringList environment;
    const char* missingPlace;  // the message for a place that is not there
    const char* emptyTerm;     // the message for an empty term
    const char* usage;         // how --help begins
    const char* unknownOption; // the message for --frob
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Language; without it a failing case is printed as raw bytes instead of its name.
void PrintTo(const Language& c, std::ostream* out)
{
    *out << c.name;
}

class QenSucheLanguage : public ::testing::TestWithParam<Language> {};

TEST_P(QenSucheLanguage, SpeaksItInEveryMessage)
{
    TempTree tree;
    tree.file("A.LST", "10 PRINT\r\n");
    // The place is named but never created. A.LST holds the term, yet it is not among the places
    // asked for, so status 2 comes from the missing place alone.
    const ProgramOutcome missing = runQenSuche({"PRINT", "gone"}, tree.root(), GetParam().environment);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, std::string("qen-suche: gone: ") + GetParam().missingPlace + "\n");
    const ProgramOutcome empty = runQenSuche({""}, tree.root(), GetParam().environment);
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, std::string("qen-suche: ") + GetParam().emptyTerm + "\n");
    const ProgramOutcome help = runQenSuche({"--help"}, tree.root(), GetParam().environment);
    EXPECT_EQ(help.status, 0);
    // Only the first line is compared: find gives the position of the line feed and substr cuts
    // before it. With no line feed, find gives npos and the whole text is compared.
    EXPECT_EQ(help.out.substr(0, help.out.find('\n')), GetParam().usage);
    const ProgramOutcome unknown = runQenSuche({"--frob", "PRINT"}, tree.root(), GetParam().environment);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')), std::string("qen-suche: ") + GetParam().unknownOption);
    // What it finds is the same in every language.
    EXPECT_EQ(runQenSuche({"PRINT"}, tree.root(), GetParam().environment).out, "A.LST\n");
}

// The texts stand without the program's name, which the test adds where it belongs. The cases
// below settle which variable decides: LANG=C stays German even with LANGUAGE=en, while
// LANGUAGE=en_GB:de turns LANG=de_DE.UTF-8 into English.
const char* const germanMissing = "Datei oder Verzeichnis nicht gefunden";
const char* const germanEmpty = "Nach NICHTS suche ich nicht!";
const char* const englishMissing = "No such file or directory";
const char* const englishEmpty = "I will not search for NOTHING!";
const char* const germanUsage = "Aufruf: qen-suche [OPTION]... [--] SUCHBEGRIFF [ORT]...";
const char* const englishUsage = "Usage: qen-suche [OPTION]... [--] TERM [PLACE]...";
const char* const germanUnknown = "unbekannte Option: --frob";
const char* const englishUnknown = "unknown option: --frob";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locales, QenSucheLanguage, ::testing::Values(
    Language{"noLocale", {"LANG", "LC_MESSAGES", "LC_ALL", "LANGUAGE"}, germanMissing, germanEmpty, germanUsage, germanUnknown},
    Language{"C", {"LANG=C", "LC_MESSAGES", "LC_ALL", "LANGUAGE=en"}, germanMissing, germanEmpty, germanUsage, germanUnknown},
    Language{"POSIX", {"LC_ALL=POSIX", "LANG=en_US.UTF-8"}, germanMissing, germanEmpty, germanUsage, germanUnknown},
    Language{"German", {"LANG=de_DE.UTF-8", "LC_MESSAGES", "LC_ALL", "LANGUAGE"}, germanMissing, germanEmpty, germanUsage, germanUnknown},
    Language{"American", {"LANG=en_US.UTF-8", "LC_MESSAGES", "LC_ALL", "LANGUAGE"}, englishMissing, englishEmpty, englishUsage, englishUnknown},
    Language{"languageList", {"LANG=de_DE.UTF-8", "LC_MESSAGES", "LC_ALL", "LANGUAGE=en_GB:de"}, englishMissing,
             englishEmpty, englishUsage, englishUnknown}),
    ByCaseName());
// clang-format on

} // namespace
} // namespace qen::test
