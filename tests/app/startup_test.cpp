/*
 * Starts the program against temporary directory trees and checks what it shows before the user
 * does anything: control states, positions, tab order, list contents and the refusal of a
 * processor. Listings and the INI file have to be written before startProgram, because the lists
 * and the interpreter path are filled from them at the start. The interpreter tests further down
 * open no window. They call readInterpreterPath directly with a windows directory and a drive
 * table of their own, and compare the path it returns, where "" means no interpreter.
 */
#include "tests/app/program_fixture.h"
#include "tests/support/case_names.h"

#include "app/layout_units.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "system/profile.h"

#include <QDir>

namespace qen::test {
namespace {

TEST_F(ProgramTest, StartsWithTheWindowInItsFirstState)
{
    tree.file("A.LST", "10 END\r\n");
    startProgram();
    ASSERT_FALSE(startOutcome);
    auto& w = windows();
    EXPECT_EQ(windowTitle(w, MAIN_WINDOW), "Qen-Suchmaschine 2.0");
    EXPECT_EQ(w.checkState(MAIN_WINDOW, IDC_MATCH_CASE), 1);
    EXPECT_EQ(w.checkState(MAIN_WINDOW, IDC_SEARCH_AT_ONCE), 0);
    EXPECT_EQ(w.checkState(MAIN_WINDOW, IDC_SUBDIRECTORIES), 0);
    // The search field starts with this literal text, not empty.
    EXPECT_EQ(w.text(MAIN_WINDOW, IDC_SEARCH_TEXT), "LB_RESETCONTENT");
    EXPECT_EQ(status(), "");
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{});
    EXPECT_EQ(listEntries(IDC_DIRECTORIES), std::vector<std::string>{});
    EXPECT_EQ(listEntries(IDC_LISTINGS), std::vector<std::string>{"A.LST"});
    EXPECT_EQ(listEntries(IDC_DRIVES), std::vector<std::string>{"[-c-]"});
    EXPECT_EQ(focusedId(), IDC_SEARCH_TEXT);
    // Without a configured interpreter the load button is created but hidden, so its absence from
    // view and its existence are checked separately.
    EXPECT_FALSE(isControlShown(w, MAIN_WINDOW, IDC_LOAD));
    EXPECT_TRUE(controlExists(w, MAIN_WINDOW, IDC_LOAD));
    EXPECT_TRUE(isControlShown(w, MAIN_WINDOW, IDC_INFO));
    EXPECT_TRUE(isControlShown(w, MAIN_WINDOW, IDCANCEL));
}

TEST_F(ProgramTest, ShowsTheLoadButtonWhenAnInterpreterIsConfigured)
{
    const std::string interpreter = tree.file("bin/qenbasic", "#!/bin/sh\n");
    windir.file("QENBASIC.INI", "[QenBasic]\nInterpreter=" + interpreter + "\n");
    startProgram();
    EXPECT_EQ(state().interpreterPath, interpreter);
    EXPECT_TRUE(isControlShown(windows(), MAIN_WINDOW, IDC_LOAD));
}

TEST_F(ProgramTest, PlacesControlsInLayoutUnitsOfTheWindowFont)
{
    startProgram();
    const TextMetrics metrics = windows().textMetrics(state().windowFont);
    ASSERT_GT(metrics.aveCharWidth, 0);
    // A horizontal unit is a quarter of the average character width plus overhang, a vertical unit
    // an eighth of the font height. With a width of 8, no overhang and a height of 16, left 11
    // becomes 11 * 8 / 4 = 22 and top 25 becomes 25 * 16 / 8 = 50.
    const auto x = [&](int v) { return mulDiv(v, metrics.aveCharWidth + metrics.overhang, 4); };
    const auto y = [&](int v) { return mulDiv(v, metrics.height, 8); };
    struct Case {
        int id;
        int left, top, width, height;
    };
    // clang-format off
    const Case cases[] = {
        {IDC_LISTINGS, 11, 25, 70, 167},
        {IDC_SEARCH_TEXT, 167, 25, 122, 12},
        {IDC_RESULTS, 167, 75, 219, 82},
        {IDC_LOAD, 291, 182, 80, 14},
        {IDC_STATUS, 245, 158, 140, 17}, // two lines, centred where one stood
    };
    // clang-format on
    for (const Case& c : cases) {
        // Width and height are converted on their own, not as the difference of two converted
        // edges, which could come out differently after rounding.
        EXPECT_EQ(controlRect(windows(), MAIN_WINDOW, c.id), (Rect{x(c.left), y(c.top), x(c.width), y(c.height)}))
            << "control " << c.id;
    }
    const Rect client = clientRect(windows(), MAIN_WINDOW);
    EXPECT_EQ(client.width, x(400));
    EXPECT_EQ(client.height, y(205));
}

// The frame goes where the window rectangle of the layout starts, so the
// caption lies inside the screen; the client area keeps its size.
TEST_F(ProgramTest, PlacesTheFrameAtTheWindowRectangleOfTheLayout)
{
    startProgram();
    const LayoutUnits units = LayoutUnits::fromMetrics(windows().textMetrics(state().windowFont));
    const Rect frame = windowRect(windows(), MAIN_WINDOW);
    // The frame's own thickness is taken off, so the outer corner lies one frame width left of
    // unit 10 and one frame height above it.
    EXPECT_EQ(frame.x, units.horizontal(10) - windows().frameWidth());
    EXPECT_EQ(frame.y, units.vertical(10) - windows().frameHeight());
}

// The result list is no tab stop but takes the focus after a search: Tab
// goes on from where it stands in creation order.
TEST_F(ProgramTest, TabFromTheResultListGoesToTheNextTabStopInCreationOrder)
{
    // The listing must contain the term: the focus moves to the result list on a hit, while a
    // search without hits leaves it in the search field.
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    searchByEnter("PRINT");
    ASSERT_EQ(focusedId(), IDC_RESULTS);
    pressKey(windows(), MAIN_WINDOW, Qt::Key_Tab);
    EXPECT_EQ(focusedId(), IDOK);
    // The first Tab has moved the focus to OK, so it is put back before the way backwards is
    // tried. Both directions together place the result list between the search field and OK.
    windows().setFocus(MAIN_WINDOW, IDC_RESULTS);
    pressKey(windows(), MAIN_WINDOW, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedId(), IDC_SEARCH_TEXT);
    runQueuedTurns();
}

TEST_F(ProgramTest, TabMovesThroughTheTabStopsInCreationOrder)
{
    tree.file("A.LST");
    startProgram();
    windows().setFocus(MAIN_WINDOW, IDC_SEARCH_TEXT);
    // Eight presses visit each stop once and wrap round to the search field. The load button is
    // missing from the order because no interpreter is configured and it stays hidden.
    const int order[] = {IDOK,          IDC_SEARCH_AT_ONCE, IDC_MATCH_CASE, IDC_SUBDIRECTORIES,
                         IDC_VIEW_FILE, IDCANCEL,           IDC_INFO,       IDC_SEARCH_TEXT};
    for (const int id : order) {
        pressKey(windows(), MAIN_WINDOW, Qt::Key_Tab);
        EXPECT_EQ(focusedId(), id);
    }
    runQueuedTurns();
}

TEST_F(ProgramTest, FillsTheListsFromTheStartDirectory)
{
    // The names cover the sorting and filtering rules: "eins" stands before "ZWEI" whatever the
    // letter case, a hidden listing is shown but the hidden directory .git is not, and ALT.LST
    // counts as a directory despite its ending. "[..]" appears because S lies below the root of
    // the drive.
    tree.file("S/ZWEI.lst");
    tree.file("S/eins.LST");
    tree.file("S/.versteckt.lst");
    tree.file("S/notiz.txt");
    tree.directory("S/ALT.LST");
    tree.directory("S/Beta");
    tree.directory("S/.git");
    startProgram(tree.path("S"));
    EXPECT_EQ(listEntries(IDC_LISTINGS), (std::vector<std::string>{".versteckt.lst", "eins.LST", "ZWEI.lst"}));
    EXPECT_EQ(listEntries(IDC_DIRECTORIES), (std::vector<std::string>{"[..]", "[ALT.LST]", "[Beta]"}));
}

TEST_F(ProgramTest, RefusesA286WithoutAWindow)
{
    // The refusal is reported by one message box and an exit code in startOutcome, which stays
    // empty after a normal start.
    startProgram("", "", WF_PMODE | WF_CPU286);
    EXPECT_EQ(startOutcome, PROCESSOR_REFUSED_EXIT_CODE);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, "Need 386 or better");
    EXPECT_TRUE(boxes.seen()[0].stopIcon);
    EXPECT_FALSE(windowExists(windows(), MAIN_WINDOW));
}

// Each case writes the INI value (a "%" stands for the tree's root) and
// names what interpreterPath becomes ("" for none).
struct InterpreterCase {
    const char* name;
    std::string iniText;
    std::string expected;
};

// GoogleTest finds this function by its parameter type and prints the case name in place of the
// raw bytes.
void PrintTo(const InterpreterCase& c, std::ostream* out)
{
    *out << c.name;
}

class InterpreterLookup : public ::testing::TestWithParam<InterpreterCase> {};

std::string rooted(std::string text, const std::string& root)
{
    // The search goes on behind the inserted root, so a "%" within the root itself is not replaced
    // again, which would never end. With the root "/tmp/t", "%/bin" becomes "/tmp/t/bin" and the
    // next search starts at index 6.
    for (auto at = text.find('%'); at != std::string::npos; at = text.find('%', at + root.size()))
        text.replace(at, 1, root);
    return text;
}

// A value that names a directory, a hidden file or nothing at all gives "". A pattern counts if
// something matches it and comes back unexpanded: "qen*" matches qenbasic and is returned with its
// asterisk, while "x*" gives "".
TEST_P(InterpreterLookup, KeepsOnlyValuesThatNameAPlainFile)
{
    TempTree files;
    files.file("bin/qenbasic");
    files.file("bin/.hidden");
    files.directory("bin/dir");
    TempTree windowsDir;
    // An empty iniText writes no INI file at all. The name is in lower case here and in capitals
    // elsewhere, and the lookup has to find both.
    if (!GetParam().iniText.empty())
        windowsDir.file("qenbasic.ini", rooted(GetParam().iniText, files.root()));
    const FileSystem drive(parseDriveTable("C=" + files.root()), files.root());
    EXPECT_EQ(readInterpreterPath(windowsDir.root(), drive), rooted(GetParam().expected, files.root()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, InterpreterLookup, ::testing::Values(
    InterpreterCase{"plainFile", "[QenBasic]\nInterpreter=%/bin/qenbasic\n", "%/bin/qenbasic"},
    InterpreterCase{"noFile", "", ""},
    InterpreterCase{"noKey", "[QenBasic]\nOther=%/bin/qenbasic\n", ""},
    InterpreterCase{"emptyValue", "[QenBasic]\nInterpreter=\n", ""},
    InterpreterCase{"noEntry", "[QenBasic]\nInterpreter=[no entry]\n", ""},
    InterpreterCase{"noEntryOtherCase", "[QenBasic]\nInterpreter=[No Entry]\n", ""},
    InterpreterCase{"directory", "[QenBasic]\nInterpreter=%/bin/dir\n", ""},
    InterpreterCase{"hiddenFile", "[QenBasic]\nInterpreter=%/bin/.hidden\n", ""},
    InterpreterCase{"missingFile", "[QenBasic]\nInterpreter=%/bin/gone\n", ""},
    InterpreterCase{"wildcard", "[QenBasic]\nInterpreter=%/bin/qen*\n", "%/bin/qen*"},
    InterpreterCase{"wildcardWithoutMatch", "[QenBasic]\nInterpreter=%/bin/x*\n", ""}),
    ByCaseName());
// clang-format on

// A path cut short names another program: a long value is taken whole,
// also when a file is named by its first 249 characters.
TEST(InterpreterLookupLength, TakesALongValueWhole)
{
    TempTree files;
    const std::string prefix = files.root() + "/";
    std::string directories = prefix;
    // Short components keep each name within the file system's limit. A prefix of 20 characters
    // grows by 41 at a time to 225, so 24 "q" fill it up to 249 and the whole value has 349. The
    // temporary root must be short enough that the directories stay within 249.
    while (directories.size() < 200)
        directories += std::string(40, 'd') + "/";
    const std::string cut = directories + std::string(249 - directories.size(), 'q');
    const std::string whole = cut + std::string(100, 'x');
    // Both files exist, so a value cut at 249 characters would still name a file and show up as a
    // wrong path, not as "".
    files.file(cut.substr(prefix.size()));
    files.file(whole.substr(prefix.size()));
    TempTree windowsDir;
    windowsDir.file("QENBASIC.INI", "[QenBasic]\nInterpreter=" + whole + "\n");
    const FileSystem drive(parseDriveTable("C=" + files.root()), files.root());
    EXPECT_EQ(readInterpreterPath(windowsDir.root(), drive), whole);
}

// A relative value names a file of the current directory of the current
// drive, which need not be the process's working directory, and becomes
// that file's absolute path.
TEST(InterpreterLookupRelative, LooksInTheCurrentDirectoryOfTheCurrentDriveAndMakesItAbsolute)
{
    TempTree files;
    // "[No Entry]" has no special meaning to the lookup: it gives "" in the cases above because no
    // such file exists there, and a path here because one does.
    files.file("QB/[No Entry]");
    files.file("QB/bin/qenbasic");
    files.file("bin/anderswo");
    const FileSystem drive(parseDriveTable("C=" + files.root()), files.path("QB"));
    // If both directories were the same, the test could not tell which of them the lookup uses.
    ASSERT_NE(QDir::currentPath().toStdString(), drive.currentDirectory());
    // The value is appended to the current directory as it stands, so "./" survives in the result.
    // bin/anderswo exists below the drive's root but not below QB, and is therefore not found.
    const std::pair<std::string, std::string> cases[] = {
        {"[No Entry]", files.path("QB/[No Entry]")},
        {"bin/qenbasic", files.path("QB/bin/qenbasic")},
        {"./bin/qenbasic", files.path("QB/./bin/qenbasic")},
        {"bin/anderswo", ""},
    };
    for (const auto& [value, expected] : cases) {
        TempTree windowsDir;
        windowsDir.file("QENBASIC.INI", "[QenBasic]\nInterpreter=" + value + "\n");
        EXPECT_EQ(readInterpreterPath(windowsDir.root(), drive), expected) << value;
    }
}

} // namespace
} // namespace qen::test
