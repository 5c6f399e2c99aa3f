/*
 * Starts small shell scripts through startProgram and learns from a file they write what reached
 * them: the argument count, the argument and the working directory. Names that cannot be started
 * must give false. A last test checks the processor flags.
 */
#include "platform/process.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace qen {
namespace {

using test::TempTree;

// Polls up to 200 times at 20 ms, about four seconds. The script writes END last, so a
// half-written record is not taken for a whole one; a file not there yet reads as empty, and so
// does the result on a timeout.
std::string waitForFile(const std::string& path)
{
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("END") != std::string::npos)
            return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

TEST(StartProgram, PassesOneArgumentWithoutShell)
{
    TempTree t;
    const std::string record = t.path("record.txt");
    const std::string script = t.file("interp.sh",
        "#!/bin/sh\n{ echo \"argc=$#\"; echo \"arg=$1\"; echo \"pwd=$(pwd)\"; echo END; } > '" + record + "'\n");
    ::chmod(script.c_str(), 0755);
    // A shell would split this at the blanks, run touch and expand $(id). Arriving as one
    // unchanged argument, with no file named pwned made, shows that none took part.
    const std::string nasty = "a b; touch " + t.path("pwned") + " $(id) `x` | y.LST";
    ASSERT_TRUE(startProgram(script, nasty, t.root()));
    const std::string seen = waitForFile(record);
    EXPECT_NE(seen.find("argc=1\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("arg=" + nasty + "\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("pwd=" + t.root() + "\n"), std::string::npos) << seen;
    struct stat info {};
    EXPECT_NE(::stat(t.path("pwned").c_str(), &info), 0);
}

TEST(StartProgram, MissingProgramIsReportedNotFatal)
{
    EXPECT_FALSE(startProgram("/no/such/interpreter", "X.LST", "/"));
}

// A wildcard is no part of the name a program is started by: a value that
// the lookup let through because a file matches it starts nothing.
TEST(StartProgram, AWildcardNameStartsNothing)
{
    TempTree t;
    const std::string record = t.path("record.txt");
    const std::string script = t.file("interp.sh", "#!/bin/sh\necho END > '" + record + "'\n");
    ::chmod(script.c_str(), 0755);
    // Both patterns match interp.sh, which exists and is executable, so the refusal comes from the
    // wildcard and not from a missing file.
    for (const std::string& pattern : {t.path("interp.*"), t.path("interp.s?")}) {
        EXPECT_FALSE(startProgram(pattern, "X.LST", t.root())) << pattern;
        struct stat info {};
        EXPECT_NE(::stat(record.c_str(), &info), 0) << pattern;
    }
}

TEST(ProcessorFlags, AtLeast386)
{
    EXPECT_EQ(processorFlags() & WF_CPU286, 0u);
    EXPECT_NE(processorFlags() & WF_CPU386, 0u);
}

} // namespace
} // namespace qen
