// The window's texts in the language the environment asks for: German, the
// source, exactly as the program gives them, unless English is asked for.

#include "tests/app/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/program_run.h"

#include "app/commands.h"
#include "platform/display_text.h"
#include "platform/group_box.h"
#include "platform/translation.h"

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>
#include <cstdlib>

namespace qen::test {
namespace {

// The environment's locale variables for one test, as they were afterwards.
class LocaleEnvironment {
public:
    // All four variables are saved and removed before the case's own are set, so the machine's
    // locale has no influence. A case may name only these four, since others would not be
    // restored.
    explicit LocaleEnvironment(const std::vector<std::pair<const char*, const char*>>& values)
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The value is copied, because a later setenv may invalidate the pointer from getenv.
            // An unset variable is kept apart from an empty one, so that the destructor can remove
            // it again.
            saved_.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
            unsetenv(name);
        }
        for (const auto& [name, value] : values)
            setenv(name, value, 1);
    }
    ~LocaleEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // A copy would restore the variables a second time, possibly in the middle of another test.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct Locale {
    const char* name;
    // Name and value pairs. Variables left out are unset during the test.
    std::vector<std::pair<const char*, const char*>> variables;
};
void PrintTo(const Locale& c, std::ostream* out)
{
    *out << c.name;
}

// Every text the main window shows on its labels, buttons and group boxes,
// sorted; Windows-1252 bytes.
std::vector<std::string> windowTexts(QWidget* window)
{
    std::vector<std::string> texts;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(child); label != nullptr && !label->text().isEmpty())
            texts.push_back(toWindows1252(label->text()));
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            texts.push_back(toWindows1252(button->text()));
        else if (auto* group = dynamic_cast<GroupBox*>(child))
            texts.push_back(toWindows1252(group->caption()));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

class TranslatedProgram : public ProgramTest, public ::testing::WithParamInterface<Locale> {
protected:
    void SetUp() override
    {
        environment_.emplace(GetParam().variables);
        catalogue_ = installCatalogue(*QCoreApplication::instance());
    }
    void TearDown() override
    {
        program.reset();
        if (catalogue_ != nullptr) {
            QCoreApplication::removeTranslator(catalogue_);
            delete catalogue_;
        }
        environment_.reset();
    }

    std::optional<LocaleEnvironment> environment_;
    QTranslator* catalogue_ = nullptr;
};

class GermanProgram : public TranslatedProgram {};

TEST_P(GermanProgram, ShowsTheSourceTextsExactly)
{
    EXPECT_EQ(catalogue_, nullptr);
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    // clang-format off
    const std::vector<std::string> expected = {
        "&Beenden", "&Datei ansehen", "&Gro\xDF-/Kleinschreibung", "&Info", "&Lade in Qen-Basic", "&OK",
        "&Unterverzeichnisse einschlie\xDF" "en", "&sofort durchsuchen", "Durchsuchen...", "Laufwerk:", "Listings:",
        "String enthalten in:", "Suchstring:", "Verzeichnis w\xE4hlen...", "Verzeichnis:",
    };
    // clang-format on
    EXPECT_EQ(windowTexts(widgetOf(windows(), MAIN_WINDOW, 0)), expected);
    searchByEnter("PRINT");
    EXPECT_EQ(status(), "Gefunden: 1");
    searchByEnter("LOCATE");
    searchByEnter("");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Suche erfolglos.\nLOCATE in keinem Listing enthalten",
                                                    "Nach NICHTS suche ich nicht!"}));
    EXPECT_EQ(uiText("Viewer", "&Weitersuchen"), "&Weitersuchen");
    EXPECT_EQ(uiText("MessageBox", "Fehler"), "Fehler");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locales, GermanProgram, ::testing::Values(
    Locale{"noLocale", {}},
    Locale{"C", {{"LANG", "C"}}},
    Locale{"POSIX", {{"LC_ALL", "POSIX"}}},
    Locale{"CUtf8", {{"LANG", "C.UTF-8"}}},
    Locale{"German", {{"LANG", "de_DE.UTF-8"}}},
    Locale{"Austrian", {{"LC_MESSAGES", "de_AT.UTF-8"}, {"LANG", "en_US.UTF-8"}}},
    Locale{"French", {{"LANG", "fr_FR.UTF-8"}}}),
    ByCaseName());
// clang-format on

class EnglishProgram : public TranslatedProgram {};

TEST_P(EnglishProgram, ShowsEveryTextInEnglish)
{
    ASSERT_NE(catalogue_, nullptr);
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    // clang-format off
    const std::vector<std::string> expected = {
        "&Info", "&Load in Qen-Basic", "&Match case", "&OK", "&Quit", "&View file", "&search at once",
        "Choose a directory...", "Directory:", "Drive:", "Include s&ubdirectories", "Listings:", "Search string:",
        "Search...", "String found in:",
    };
    // clang-format on
    EXPECT_EQ(windowTexts(widgetOf(windows(), MAIN_WINDOW, 0)), expected);
    searchByEnter("PRINT");
    EXPECT_EQ(status(), "Found: 1");
    searchByEnter("LOCATE");
    searchByEnter("");
    click(IDC_INFO);
    ASSERT_EQ(boxTexts().size(), 3u);
    EXPECT_EQ(boxTexts()[0], "Search failed.\nLOCATE is in no listing");
    EXPECT_EQ(boxTexts()[1], "I will not search for NOTHING!");
    EXPECT_EQ(boxTexts()[2], infoText());
    EXPECT_EQ(infoText().rfind("This program finds examples of commands", 0), 0u);
    EXPECT_LE(infoText().size(), 240u);
    EXPECT_EQ(uiText("Viewer", "&Weitersuchen"), "&Find next");
    EXPECT_EQ(uiText("Viewer", "Suchbegriff konnte nicht gefunden werden"), "The search term could not be found");
    EXPECT_EQ(uiText("MessageBox", "Fehler"), "Error");
    EXPECT_EQ(uiText("MainWindow", "Abgebrochen: %1 gefunden"), "Stopped: %1 found");
    EXPECT_EQ(uiText("MainWindow", "."), ",");
}

// --help is answered before any window, in the same language.
TEST_P(EnglishProgram, AnswersHelpInEnglish)
{
    QStringList environment = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    for (const auto& [name, value] : GetParam().variables)
        environment.append(QString(name) + "=" + value);
    const ProgramOutcome help = runProgram(QEN_SUCHMASCHINE_PROGRAM, {"--help"}, tree.root(), environment);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: qen-suchmaschine\nQen-Suchmaschine " QEN_VERSION ": searches", 0), 0u) << help.out;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locales, EnglishProgram, ::testing::Values(
    Locale{"American", {{"LANG", "en_US.UTF-8"}}},
    Locale{"British", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}}},
    Locale{"languageList", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}}}),
    ByCaseName());
// clang-format on

} // namespace
} // namespace qen::test
