#include "system/process.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qen {
namespace {

using test::TempTree;

// How long a started child may take at most to show what the tests look
// for: only so that a child that never does fails instead of hanging.
constexpr auto childWaitLimit = std::chrono::seconds(30);

std::string waitForFile(const std::string& path)
{
    const auto limit = std::chrono::steady_clock::now() + childWaitLimit;
    do {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("END") != std::string::npos)
            return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < limit);
    return {};
}

TEST(StartProgram, PassesOneArgumentWithoutShell)
{
    TempTree t;
    const std::string record = t.path("record.txt");
    const std::string script =
        t.file("interp.sh",
               "#!/bin/sh\n{ echo \"argc=$#\"; echo \"arg=$1\"; echo \"pwd=$(pwd)\"; echo END; } > '" + record + "'\n");
    ::chmod(script.c_str(), 0755);
    const std::string nasty = "a b; touch " + t.path("pwned") + " $(id) `x` | y.LST";
    ASSERT_TRUE(startProgram(script, nasty, t.root()));
    const std::string seen = waitForFile(record);
    EXPECT_NE(seen.find("argc=1\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("arg=" + nasty + "\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("pwd=" + t.root() + "\n"), std::string::npos) << seen;
    struct stat info {};
    EXPECT_NE(::stat(t.path("pwned").c_str(), &info), 0);
}

std::string recordedValue(const std::string& record, const std::string& name)
{
    const auto at = record.find(name + "=");
    if (at == std::string::npos)
        return {};
    const auto start = at + name.size() + 1;
    return record.substr(start, record.find('\n', start) - start);
}

bool reaped(const std::string& pid)
{
    struct stat info {};
    const auto limit = std::chrono::steady_clock::now() + childWaitLimit;
    do {
        if (::stat(("/proc/" + pid).c_str(), &info) != 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < limit);
    return false;
}

// This process spawns the program itself, with nothing forked between: the
// program is its child, in a session of its own, and once it has ended it
// is waited for, so no zombie is left.
TEST(StartProgram, IsAChildOfThisProcessInASessionOfItsOwnAndLeavesNoZombie)
{
    TempTree t;
    const std::string record = t.path("record.txt");
    const std::string script = t.file(
        "interp.sh",
        "#!/bin/sh\n{ echo \"pid=$$\"; echo \"ppid=$PPID\"; echo \"sid=$(cut -d' ' -f6 /proc/$$/stat)\"; echo END; }"
        " > '" +
            record + "'\n");
    ::chmod(script.c_str(), 0755);
    for (int run = 0; run < 3; ++run) {
        std::remove(record.c_str());
        ASSERT_TRUE(startProgram(script, "X.LST", t.root()));
        const std::string seen = waitForFile(record);
        const std::string pid = recordedValue(seen, "pid");
        ASSERT_FALSE(pid.empty()) << seen;
        EXPECT_EQ(recordedValue(seen, "ppid"), std::to_string(::getpid()));
        EXPECT_EQ(recordedValue(seen, "sid"), pid);
        EXPECT_TRUE(reaped(pid)) << "process " << pid << " is left as a zombie";
    }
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
