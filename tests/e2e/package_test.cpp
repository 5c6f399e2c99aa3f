// The Debian package made from this build, installed with dpkg into an empty
// root, as on a machine that never saw the sources, and run from there.

#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qen::test {
namespace {

namespace fs = std::filesystem;

// Returns the first .deb the directory yields, or an empty string if there is none. The test
// passes a fresh directory, so a package found there comes from its own cpack run.
std::string packageIn(const std::string& directory)
{
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().extension() == ".deb")
            return entry.path().string();
    return {};
}

// Gives the line without its line break. A file that cannot be opened gives an empty string, which
// then fails the caller's comparison.
std::string firstLineOf(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// dpkg keeps its database under the root; an empty one is all it needs.
ProgramOutcome dpkgInstall(const std::string& root, const std::string& package)
{
    fs::create_directories(root + "/var/lib/dpkg/info");
    fs::create_directories(root + "/var/lib/dpkg/updates");
    // The temporary stream closes at once and leaves an empty file, which tells dpkg that no
    // package is installed.
    std::ofstream(root + "/var/lib/dpkg/status");
    // An ordinary user may install only with --force-not-root, and --force-bad-path goes on when
    // PATH lacks programs dpkg looks for. The empty database satisfies no dependency, hence
    // --force-depends.
    return runProgram("dpkg",
                      {"--root=" + QString::fromStdString(root), "--log=/dev/null", "--force-not-root",
                       "--force-bad-path", "--force-depends", "-i", QString::fromStdString(package)},
                      "/");
}

TEST(Package, InstallsIntoAnEmptyRootAndItsQenSucheSearches)
{
    if (!commandAvailable("cpack") || !commandAvailable("dpkg"))
        GTEST_SKIP() << "needs cpack and dpkg";
    TempTree work;
    const std::string made = work.directory("made"), root = work.directory("root");
    const ProgramOutcome packed =
        runProgram("cpack", {"--config", QEN_BINARY_DIR "/CPackConfig.cmake", "-G", "DEB", "-B", QString::fromStdString(made)}, "/");
    ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
    const std::string package = packageIn(made);
    ASSERT_FALSE(package.empty());
    const ProgramOutcome installed = dpkgInstall(root, package);
    ASSERT_EQ(installed.status, 0) << installed.err;

    const std::string doc = root + "/usr/share/doc/qen-suchmaschine/";
    EXPECT_EQ(firstLineOf(doc + "copyright"), "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    EXPECT_EQ(runShell("gzip -dc " + shellQuoted(doc + "changelog.gz") + " | head -n 1", "/").out,
              "qen-suchmaschine (" QEN_VERSION ") unstable; urgency=medium\n");
    for (const char* page : {"qen-suche.1.gz", "qen-suchmaschine.1.gz"})
        EXPECT_EQ(runProgram("gzip", {"-t", QString::fromStdString(root + "/usr/share/man/man1/" + page)}, "/").status, 0) << page;
    for (const char* program : {"qen-suche", "qen-suchmaschine"}) {
        // The comma and blank belong to the search text: file reports an unstripped program as ",
        // not stripped", which the bare word would match too.
        const std::string type = runProgram("file", {"-b", QString::fromStdString(root + "/usr/bin/" + program)}, "/").out;
        EXPECT_NE(type.find(", stripped"), std::string::npos) << program << ": " << type;
    }

    work.file("lst/A.LST", "10 PRINT \"A\"\r\n20 END\r\n");
    work.file("lst/B.LST", "10 CLS\r\n");
    // Found only through -r, as it lies one level down, and its match stands in a last line
    // without a line break. B.LST has no PRINT and must not be listed.
    work.file("lst/sub/C.LST", "10 CLS\r\n20 PRINT");
    const std::string qenSuche = root + "/usr/bin/qen-suche";
    const ProgramOutcome found = runProgram(qenSuche, {"-r", "PRINT"}, work.path("lst"));
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, work.path("lst/A.LST") + "\n" + work.path("lst/sub/C.LST") + "\n");
    // No listing holds LOCATE: a search without a hit ends with 1, one with hits with 0.
    EXPECT_EQ(runProgram(qenSuche, {"LOCATE"}, work.path("lst")).status, 1);
    EXPECT_NE(runProgram(qenSuche, {"--version"}, "/").out.find("Lizenz: MIT"), std::string::npos);
}

} // namespace
} // namespace qen::test
