/*
 * Drives the commands of the main window from the user's side: the info box, the ways to end the
 * program, handing a hit to the interpreter and opening the viewer. The interpreter is a shell
 * script that leaves a record of its call, which the tests wait for and compare. Script and INI
 * file have to be in place before the program starts, because the interpreter is looked up then.
 * The viewer tests instead close the window from a timer while the command is still running.
 */
#include "tests/app/program_fixture.h"
#include "tests/support/case_names.h"

#include "app/commands.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <functional>

namespace qen::test {
namespace {

// The umlauts are single Windows-1252 bytes, 0xFC and 0xC4, not UTF-8.
const std::string infoStart = "Dieses Programm dient zum Suchen von Befehlsbeispielen in Programmlistings "
                              "und ist f\xFCr alle Qen-Basic-Programmierer frei. \xC4nderungen bitte vermerken. ";

TEST_F(ProgramTest, InfoShowsTheProgramText)
{
    startProgram();
    click(IDC_INFO);
    ASSERT_EQ(boxes.seen().size(), 1u);
    const SeenBox& box = boxes.seen()[0];
    EXPECT_EQ(box.caption, "Qen-Suchmaschine 2.0");
    EXPECT_EQ(box.text.substr(0, infoStart.size()), infoStart);
    EXPECT_GT(box.text.size(), infoStart.size());
    EXPECT_EQ(box.text, infoText());
    EXPECT_LE(infoText().size(), 240u);
}

// A way the user ends the program.
struct Ending {
    const char* name;
    std::function<void(WindowSystem&)> act;
};

void PrintTo(const Ending& c, std::ostream* out)
{
    *out << c.name;
}

class Endings : public ::testing::TestWithParam<Ending> {};

TEST_P(Endings, EndTheProgramWithExitCodeZero)
{
    // The program is built here rather than by the fixture, because run() itself, the whole main
    // loop up to its exit code, is under test.
    TempTree tree;
    TempTree windir;
    Program program(FileSystem(parseDriveTable("C=" + tree.root()), tree.root()),
                    MachineSettings{WF_PMODE | WF_CPU386, windir.root()});
    bool acted = false;
    // The timer can fire only once run() processes events, so the user's act falls inside the main
    // loop. The flag acted tells an ending by that act from a run() that returned before it.
    QTimer::singleShot(0, [&] {
        GetParam().act(program.windows());
        acted = true;
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(acted);
    EXPECT_TRUE(program.state().quitRequested);
    EXPECT_FALSE(windowExists(program.windows(), MAIN_WINDOW));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, Endings, ::testing::Values(
    Ending{"escape", [](WindowSystem& w) { pressKey(w, MAIN_WINDOW, Qt::Key_Escape); }},
    Ending{"beenden", [](WindowSystem& w) { clickControl(w, MAIN_WINDOW, IDCANCEL); }},
    Ending{"closeBox", [](WindowSystem& w) { widgetOf(w, MAIN_WINDOW, 0)->close(); }}),
    ByCaseName());
// clang-format on

TEST_F(ProgramTest, OtherCommandsKeepTheProgramRunning)
{
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    clickControl(windows(), MAIN_WINDOW, IDC_INFO);
    clickControl(windows(), MAIN_WINDOW, IDOK);
    clickControl(windows(), MAIN_WINDOW, IDC_VIEW_FILE);
    // The three clicks are made first and their commands worked off afterwards, so none of them
    // may end the program for those behind it.
    EXPECT_TRUE(runQueuedTurns());
    EXPECT_FALSE(state().quitRequested);
}

class LoadCommandTest : public ProgramTest {
protected:
    // A stand-in interpreter that writes its working directory and its
    // arguments, one a line, into a file beside itself.
    void installInterpreter()
    {
        // The script lies in the Windows directory and not among the listings; its record appears
        // beside it, since it takes the place from its own path ($0).
        const std::string script = installScript(windir, "bin/qenbasic");
        windir.file("QENBASIC.INI", "[QenBasic]\nInterpreter=" + script + "\n");
        record = windir.path("bin/args.txt");
    }

    static std::string installScript(TempTree& where, const std::string& name)
    {
        // The record holds the working directory, the number of arguments and then the arguments.
        // The number shows whether a name with blanks was split. The text is written under another
        // name and then moved, so that whoever waits for args.txt to exist never reads a
        // half-written record.
        const std::string script = where.file(
            name, "#!/bin/sh\n"
                  "out=\"$(dirname \"$0\")/args.txt\"\n"
                  "{ pwd; printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                  "mv \"$out.tmp\" \"$out\"\n");
        QFile::setPermissions(QString::fromStdString(script), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

    // The record the interpreter wrote; empty when it did not run.
    std::string awaitRecord()
    {
        QElapsedTimer waited;
        waited.start();
        // Waiting goes on in steps of 20 ms with events processed in between, for 20 seconds at
        // the longest. After that the open fails and the empty result makes the comparison in the
        // test fail.
        while (!QFile::exists(QString::fromStdString(record)) && waited.elapsed() < 20000)
            processEventsFor(20);
        QFile file(QString::fromStdString(record));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll().toStdString();
    }

    std::string record;
};

TEST_F(LoadCommandTest, HandsTheSelectedHitToTheInterpreterAsOneArgument)
{
    // A shell that got to see this name would split it at the blank and the semicolon and run both
    // touch commands. Passed as one argument, it reaches the script byte for byte.
    const std::string tricky = "a b;$(touch PWNED) `touch PWNED2` 'q'\"&|.LST";
    tree.file(tricky, "10 PRINT\r\n");
    tree.file("ZZZ.LST", "10 PRINT\r\n");
    installInterpreter();
    startProgram();
    ASSERT_TRUE(isControlShown(windows(), MAIN_WINDOW, IDC_LOAD));
    searchByEnter("PRINT");
    ASSERT_EQ(listEntries(IDC_RESULTS), (std::vector<std::string>{tricky, "ZZZ.LST"}));
    // No entry is selected by hand: a search that finds something leaves the first hit selected,
    // here the tricky name, since 'a' sorts as 'A' before 'Z'.
    click(IDC_LOAD);
    EXPECT_EQ(awaitRecord(), tree.root() + "\n1\n" + tricky + "\n");
    // Looking after the record has arrived is late enough, for a shell carries out its
    // substitutions before it starts the command.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tree.path("PWNED"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tree.path("PWNED2"))));
}

// A bare name that begins with '-' is no option to the interpreter: "./"
// before it names the same file.
TEST_F(LoadCommandTest, HandsANameThatBeginsWithADashOverAsAPathOfTheCurrentDirectory)
{
    tree.file("-x.LST", "10 PRINT\r\n");
    installInterpreter();
    startProgram();
    searchByEnter("PRINT");
    ASSERT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"-x.LST"});
    click(IDC_LOAD);
    EXPECT_EQ(awaitRecord(), tree.root() + "\n1\n./-x.LST\n");
}

// A path from a subdirectory search begins with '/' and goes as it is.
TEST_F(LoadCommandTest, HandsAPathOverUnchanged)
{
    // Both the directory and the file begin with a dash, yet the full path starts with '/', so no
    // "./" may be put before it.
    tree.file("-SUB/-y.LST", "10 PRINT\r\n");
    installInterpreter();
    startProgram();
    windows().setCheck(MAIN_WINDOW, IDC_SUBDIRECTORIES, 1);
    searchByEnter("PRINT");
    ASSERT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{tree.path("-SUB/-y.LST")});
    click(IDC_LOAD);
    EXPECT_EQ(awaitRecord(), tree.root() + "\n1\n" + tree.path("-SUB/-y.LST") + "\n");
}

TEST_F(LoadCommandTest, DoesNothingWithoutASelectedHit)
{
    tree.file("A.LST", "10 PRINT\r\n");
    installInterpreter();
    startProgram();
    searchByEnter("PRINT");
    // The search has selected the first hit by itself; -1 takes that selection away.
    windows().listSetCurrentSelection(MAIN_WINDOW, IDC_RESULTS, -1);
    click(IDC_LOAD);
    // A run of the interpreter after this one would write the record first.
    windows().listSetCurrentSelection(MAIN_WINDOW, IDC_RESULTS, 0);
    click(IDC_LOAD);
    EXPECT_EQ(awaitRecord(), tree.root() + "\n1\nA.LST\n");
}

// A relative interpreter is the file that was found at start: one of the
// same name in a directory searched later is never what runs.
TEST_F(LoadCommandTest, ARelativeInterpreterIsTheFileFoundAtStart)
{
    // Two scripts of the same name, each writing its record beside itself, so the place of the
    // record tells which of them ran.
    installScript(tree, "qbrel");
    installScript(tree, "SUB/qbrel");
    tree.file("SUB/A.LST", "10 PRINT\r\n");
    windir.file("QENBASIC.INI", "[QenBasic]\nInterpreter=qbrel\n");
    record = tree.path("args.txt");
    startProgram();
    EXPECT_EQ(state().interpreterPath, tree.path("qbrel"));
    doubleClickEntry(IDC_DIRECTORIES, "[SUB]");
    searchByEnter("PRINT");
    ASSERT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"A.LST"});
    click(IDC_LOAD);
    // The working directory is the one being searched, SUB, although the script comes from the
    // directory above.
    EXPECT_EQ(awaitRecord(), tree.path("SUB") + "\n1\nA.LST\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tree.path("SUB/args.txt"))));
}

class ViewCommandTest : public ProgramTest {
protected:
    // Runs the command; while the viewer is open, records its title and
    // closes it.
    std::optional<std::string> viewSelected()
    {
        std::optional<std::string> viewerTitle;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // The viewer is the window with the number 3. Until it is open the timer just tries
            // again 10 ms later.
            if (!windowExists(windows(), 3))
                return;
            viewerTitle = windowTitle(windows(), 3);
            widgetOf(windows(), 3, 0)->close();
        });
        // The timer has to run before the click, because it can close the viewer only from within
        // the command. If no viewer opens, the title stays empty, which is how the tests see that
        // nothing happened.
        closer.start();
        click(IDC_VIEW_FILE);
        return viewerTitle;
    }
};

TEST_F(ViewCommandTest, OpensTheViewerOnTheSelectedHit)
{
    tree.file("A.LST", "10 CLS\r\n20 PRINT\r\n");
    startProgram();
    searchByEnter("PRINT");
    const auto title = viewSelected();
    ASSERT_TRUE(title.has_value());
    EXPECT_NE(title->find("PRINT"), std::string::npos) << *title;
    EXPECT_FALSE(windowExists(windows(), 3));
    EXPECT_TRUE(runQueuedTurns());
}

TEST_F(ViewCommandTest, DoesNothingWithoutAHitOrForAHitThatIsGone)
{
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    // Nothing has been searched yet, so there is no hit to view.
    EXPECT_FALSE(viewSelected().has_value());
    searchByEnter("PRINT");
    // The entry stays in the result list; only the file behind it is gone.
    std::remove(tree.path("A.LST").c_str());
    EXPECT_FALSE(viewSelected().has_value());
    EXPECT_TRUE(boxes.seen().empty());
}

} // namespace
} // namespace qen::test
