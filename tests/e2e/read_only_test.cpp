// The program only reads: a whole session of searching, viewing and copying
// leaves the listing tree and the INI directory byte for byte as they were.

#include "tests/support/private_display.h"
#include "tests/support/temp_tree.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace qen::test {
namespace {

namespace fs = std::filesystem;

// Every entry below root with its kind, mode, modification time and bytes.
std::map<std::string, std::string> snapshot(const std::string& root)
{
    // Keyed by full path, so comparing two maps also shows an entry that was added, removed or
    // renamed.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // lstat describes a symbolic link itself, not its target. The zeroed struct gives a failed
        // call a fixed description instead of stray memory.
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        std::ostringstream description;
        description << info.st_mode << ' ' << info.st_mtim.tv_sec << '.' << info.st_mtim.tv_nsec;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            // An empty file inserts nothing and sets the stream's failbit, but str() still returns
            // the mode and time written before it.
            description << ' ' << in.rdbuf();
        }
        entries[entry.path().string()] = description.str();
    }
    return entries;
}

// Looks up to 100 times, 100 ms apart, so it gives up after some ten seconds. A nonzero status
// from xdotool counts as gone just as empty output does, because a search without a match fails.
bool waitUntilGone(const PrivateDisplay& display, const QString& title)
{
    for (int i = 0; i < 100; ++i) {
        QString found;
        if (display.xdotool({"search", "--onlyvisible", "--name", title}, &found) != 0 || found.isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

TEST(ReadOnly, SearchViewAndCopyLeaveTheTreeUnchanged)
{
    if (!privateDisplayAvailable())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    TempTree tree;
    // A.LST holds the term and NOTE.LST does not; SUB/B.LST lies below the root, for the
    // subdirectory search, and readme.txt has the term under another extension.
    tree.file("A.LST", "10 REM demo\r\n20 PRINT \"A\"\r\n30 END\r\n");
    tree.file("NOTE.LST", "10 CLS\r\n");
    tree.file("SUB/B.LST", "10 PRINT 1\r\n");
    tree.file("SUB/readme.txt", "PRINT\n");
    TempTree windir;
    const std::string interpreter = windir.file("qb.sh", "#!/bin/sh\nexit 0\n");
    ::chmod(interpreter.c_str(), 0755);
    windir.file("QENBASIC.INI", "[QenBasic]\nInterpreter=" + interpreter + "\n");
    // Taken after the last write and the chmod above, since times and modes are part of what is
    // compared.
    const auto treeBefore = snapshot(tree.root());
    const auto windirBefore = snapshot(windir.root());

    PrivateDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    QProcess program;
    display.startProgram(program, QEN_SUCHMASCHINE_PROGRAM, tree.root(), windir.root());
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString main = display.waitForWindow("^Qen-Suchmaschine 2.0$");
    ASSERT_FALSE(main.isEmpty());
    // Without a window argument xdotool types into whatever has the focus, so the focus has to be
    // there first; --sync waits for it.
    display.xdotool({"windowfocus", "--sync", main});
    display.xdotool({"key", "ctrl+a"});
    display.xdotool({"type", "--delay", "30", "PRINT"});
    display.press(main, {"Return"});
    const QString flatViewer = display.pressUntilWindow(main, {"alt+d"}, "^Suche von PRINT in der Datei A.LST$");
    ASSERT_FALSE(flatViewer.isEmpty()) << "the flat search found no A.LST to view";
    display.press(flatViewer, {"alt+k", "alt+w", "Return", "alt+b"});
    // The viewer must be gone before keys go to the main window again, and before the next search
    // waits for a title that begins the same way.
    ASSERT_TRUE(waitUntilGone(display, "^Suche von"));

    display.press(main, {"alt+u", "Return"});
    // After the subdirectory search the title names the file by its full path, where the flat
    // search gave the bare A.LST.
    const QString treeViewer = display.pressUntilWindow(
        main, {"alt+l", "alt+d"}, QString::fromStdString("^Suche von PRINT in der Datei " + tree.root() + "/"));
    ASSERT_FALSE(treeViewer.isEmpty()) << "the subdirectory search found nothing to view";
    display.press(treeViewer, {"alt+k", "alt+b"});
    ASSERT_TRUE(waitUntilGone(display, "^Suche von"));
    display.press(main, {"Escape"});

    ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
    EXPECT_EQ(program.exitCode(), 0);
    // Compared once the program has ended, so that anything written on the way out would show too.
    EXPECT_EQ(snapshot(tree.root()), treeBefore);
    EXPECT_EQ(snapshot(windir.root()), windirBefore);
}

} // namespace
} // namespace qen::test
