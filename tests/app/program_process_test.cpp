#include "tests/support/case_names.h"
#include "tests/support/private_display.h"
#include "tests/support/temp_tree.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <string>

namespace qen::test {
namespace {

struct KeyEnding {
    const char* name;
    const char* keys;
};

void PrintTo(const KeyEnding& c, std::ostream* out) { *out << c.name; }

class ProgramProcess : public ::testing::TestWithParam<KeyEnding> {};

TEST_P(ProgramProcess, EndsWithExitCodeZero)
{
    if (!privateDisplayAvailable())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    PrivateDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    TempTree tree;
    tree.file("A.LST", "10 PRINT\r\n");
    TempTree windir;

    QProcess program;
    display.startProgram(program, QEN_SUCHMASCHINE_PROGRAM, tree.root(), windir.root());
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString window = display.waitForWindow("Qen-Suchmaschine");
    ASSERT_FALSE(window.isEmpty());
    display.xdotool({"windowfocus", "--sync", window});
    display.xdotool({"key", "--delay", "100", GetParam().keys});

    ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramProcess, ::testing::Values(
    KeyEnding{"escape", "Escape"},
    KeyEnding{"beendenMnemonic", "alt+b"}),
    ByCaseName());

} // namespace
} // namespace qen::test
