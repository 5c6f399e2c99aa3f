/*
 * Checks reading one value from an INI file in a given directory, each time through lookUp, which
 * hands back the returned count and the text left in the buffer. The tests write profiles into
 * temporary directories and cover parsing, the choice among file names that differ in case, files
 * that are not regular, the read limit and small buffers. The last test checks how the directory
 * itself is derived from environment variables.
 */
#include "system/profile.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace qen {
namespace {

using test::TempTree;

struct Lookup {
    int count;
    std::string value;
};

// The default "[no entry]" differs from the values the tests write, so a missing key can't be
// mistaken for an empty one. The buffer is filled with 'X' beforehand: the text then ends where
// the call put its terminator, not at a zero that was there already.
Lookup lookUp(const std::string& windir, const std::string& section = "QenBasic",
              const std::string& key = "Interpreter", int size = 250)
{
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, 'X');
    const int count = getPrivateProfileString(section, key, "[no entry]", buffer.data(), size, "QENBASIC.INI", windir);
    return {count, std::string(buffer.data())};
}

TEST(Profile, Table)
{
    struct Case {
        const char* what;
        std::string content;
        std::string expected;
    };
    // Longer than the 250 bytes lookUp offers by default, of which one goes to the terminator: 249
    // characters remain.
    const std::string long260(260, 'p');
    const Case cases[] = {
        {"plain", "[QenBasic]\nInterpreter=/opt/qb/qb\n", "/opt/qb/qb"},
        {"case of section and key", "[qenbasic]\r\nINTERPRETER=/opt/qb/qb\r\n", "/opt/qb/qb"},
        {"blanks around", "[ QenBasic ]\n  Interpreter  =   /opt/qb/qb  \n", "/opt/qb/qb"},
        {"quotes", "[QenBasic]\nInterpreter=\"/opt/q b/qb\"\n", "/opt/q b/qb"},
        {"empty value", "[QenBasic]\nInterpreter=\n", ""},
        {"missing key", "[QenBasic]\nOther=1\n", "[no entry]"},
        {"key in other section", "[Other]\nInterpreter=/x\n[QenBasic]\n", "[no entry]"},
        {"comment", "[QenBasic]\n;Interpreter=/x\n", "[no entry]"},
        {"first wins", "[QenBasic]\nInterpreter=/a\nInterpreter=/b\n", "/a"},
        {"260 characters cut to 249", "[QenBasic]\nInterpreter=" + long260 + "\n", long260.substr(0, 249)},
    };
    for (const auto& c : cases) {
        TempTree windir;
        // The file is spelled differently from the QENBASIC.INI that lookUp asks for, so these
        // rows also depend on the name being found regardless of case.
        windir.file("QenBasic.ini", c.content);
        const auto result = lookUp(windir.root());
        EXPECT_EQ(result.value, c.expected) << c.what;
        // The count leaves out the terminator, also when the value was cut.
        EXPECT_EQ(result.count, static_cast<int>(c.expected.size())) << c.what;
    }
}

// Only a regular file is a profile: a FIFO in its place would hang the
// start, a device would feed it without end. Neither is opened as one.
TEST(Profile, WhatIsNoRegularFileIsNoProfile)
{
    TempTree windir;
    ASSERT_EQ(::mkfifo(windir.path("QENBASIC.INI").c_str(), 0600), 0);
    EXPECT_EQ(lookUp(windir.root()).value, "[no entry]");

    TempTree linked;
    ASSERT_EQ(::symlink("/dev/zero", linked.path("QENBASIC.INI").c_str()), 0);
    EXPECT_EQ(lookUp(linked.root()).value, "[no entry]");

    TempTree directory;
    directory.directory("QENBASIC.INI");
    EXPECT_EQ(lookUp(directory.root()).value, "[no entry]");
}

TEST(Profile, ReadsTheFirst64KiBAndPassesOverAByteOrderMark)
{
    const std::string section = "[QenBasic]\n";
    const std::string early = "Interpreter=/opt/qb\n";
    struct Case {
        const char* what;
        std::string content;
        std::string expected;
    };
    // Gives a comment line of exactly length bytes, line feed included, so the rows below can
    // place the key to the byte.
    const auto comment = [](std::size_t length) { return std::string(length - 1, ';') + "\n"; };
    const std::size_t limit = profileReadLimit;
    const Case cases[] = {
        {"byte order mark", "\xEF\xBB\xBF[QenBasic]\r\nInterpreter=/opt/qb\r\n", "/opt/qb"},
        {"a key that ends at 64 KiB", section + comment(limit - section.size() - early.size()) + early, "/opt/qb"},
        {"a key past 64 KiB", section + comment(limit - section.size()) + early, "[no entry]"},
        // Read up to the limit, it would name /opt/q, another program.
        {"a key cut by 64 KiB", section + comment(limit - section.size() - early.size() + 2) + early, "[no entry]"},
        {"a key whose line feed is the first byte past 64 KiB",
         section + comment(limit - section.size() - early.size() + 1) + early, "[no entry]"},
        {"a key that ends the file at 64 KiB without a line feed",
         section + comment(limit - section.size() - early.size() + 1) + "Interpreter=/opt/qb", "/opt/qb"},
    };
    for (const Case& c : cases) {
        TempTree windir;
        windir.file("QENBASIC.INI", c.content);
        EXPECT_EQ(lookUp(windir.root()).value, c.expected) << c.what;
    }
}

// A directory, a FIFO or a link to nowhere whose name matches as well does
// not hide the file: of all that match, the regular file is read.
TEST(Profile, AmongTheNamesThatMatchTheRegularFileIsRead)
{
    TempTree windir;
    const std::string name = "qenbasic.ini";
    // Many spellings, so that the file comes after some of them in any
    // order the directory lists its entries in.
    for (int variant = 1; variant < 40; ++variant) {
        std::string spelling = name;
        // Bit i % 6 of variant decides the case of character i: variant 1 gives "QenbasIc.ini". As
        // the variants stay below 64, no two spellings are equal, and mkfifo and symlink never
        // meet a name that exists.
        for (std::size_t i = 0; i < spelling.size(); ++i)
            if ((variant >> (i % 6)) & 1)
                spelling[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(spelling[i])));
        if (spelling == "QENBASIC.INI")
            continue;
        const std::string path = windir.path(spelling);
        if (variant % 3 == 0)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << spelling;
        else if (variant % 3 == 1)
            windir.directory(spelling);
        else
            ASSERT_EQ(::symlink("/no/such/file", path.c_str()), 0) << spelling;
    }
    windir.file("QENBASIC.INI", "[QenBasic]\nInterpreter=/opt/qb\n");
    EXPECT_EQ(lookUp(windir.root()).value, "/opt/qb");
}

// Of two regular files that match, the one spelled as asked is read.
TEST(Profile, OfTwoMatchingFilesTheOneSpelledAsAskedIsRead)
{
    // The exact spelling is written second of the three, so neither the first nor the last file
    // created is the expected one.
    TempTree windir;
    windir.file("qenbasic.ini", "[QenBasic]\nInterpreter=/opt/klein\n");
    windir.file("QENBASIC.INI", "[QenBasic]\nInterpreter=/opt/gross\n");
    windir.file("QenBasic.Ini", "[QenBasic]\nInterpreter=/opt/gemischt\n");
    EXPECT_EQ(lookUp(windir.root()).value, "/opt/gross");
}

TEST(Profile, MissingFileGivesDefaultAndSmallBuffersCut)
{
    TempTree windir;
    EXPECT_EQ(lookUp(windir.root()).value, "[no entry]");
    // 10 is the length of "[no entry]": a missing directory gives the default just as a missing
    // file does.
    EXPECT_EQ(lookUp(windir.path("no-such-dir")).count, 10);
    // The default is cut like a value: a size of 4 leaves three characters and the terminator.
    EXPECT_EQ(lookUp(windir.root(), "QenBasic", "Interpreter", 4).value, "[no");
    EXPECT_EQ(lookUp(windir.root(), "QenBasic", "Interpreter", 4).count, 3);
}

// Each variable is removed before the next is tried, so that it can't answer in its place. The
// first two name the directory itself, while HOME gets "/.config" appended.
TEST(Profile, WindowsDirectoryFromSettings)
{
    setenv("QEN_WINDIR", "/tmp/qen-windir", 1);
    EXPECT_EQ(windowsDirectory(), "/tmp/qen-windir");
    unsetenv("QEN_WINDIR");
    setenv("XDG_CONFIG_HOME", "/tmp/qen-config", 1);
    EXPECT_EQ(windowsDirectory(), "/tmp/qen-config");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/tmp/qen-home", 1);
    EXPECT_EQ(windowsDirectory(), "/tmp/qen-home/.config");
}

} // namespace
} // namespace qen
