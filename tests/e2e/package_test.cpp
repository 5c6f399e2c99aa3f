// The Debian packages' split: each file the build installs goes into exactly
// one of the packages (debian/*.install), or is one that debhelper installs
// itself (debian/not-installed). `make package` builds the packages.

#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qen::test {
namespace {

namespace fs = std::filesystem;

// One package's claims: its name for the failure message, and the patterns its list file gives.
struct PackageList {
    std::string package;
    std::vector<std::string> patterns;
};

// Keeps each line that is neither empty nor begun with '#' whole, as one pattern. A list that
// cannot be opened gives no patterns, so the files it should claim show up as claimed by nobody.
std::vector<std::string> patternsIn(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::string> patterns;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            patterns.push_back(line);
    return patterns;
}

std::vector<std::string> installedFiles(const std::string& root)
{
    std::vector<std::string> files;
    // Paths come out relative to the root and without a leading slash, as in usr/bin/qen-suche,
    // which is the form the patterns are matched against.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), root).string());
    return files;
}

std::vector<std::string> claimants(const std::string& file, const std::vector<PackageList>& lists)
{
    std::vector<std::string> found;
    for (const PackageList& list : lists)
        for (const std::string& pattern : list.patterns)
            if (fnmatch(pattern.c_str(), file.c_str(), FNM_PATHNAME) == 0)
                found.push_back(list.package);
    return found;
}

TEST(Package, EveryInstalledFileGoesIntoExactlyOnePackage)
{
    TempTree root;
    const ProgramOutcome installed =
        runShell("cmake --install " + shellQuoted(QEN_BINARY_DIR) + " --prefix " + shellQuoted(root.path("usr")), "/");
    ASSERT_EQ(installed.status, 0) << installed.err;
    const std::string debian = QEN_SOURCE_DIR "/debian/";
    const std::vector<PackageList> lists = {
        {"qen-suche", patternsIn(debian + "qen-suche.install")},
        {"qen-suchmaschine", patternsIn(debian + "qen-suchmaschine.install")},
        {"debhelper", patternsIn(debian + "not-installed")},
    };
    const std::vector<std::string> files = installedFiles(root.root());
    // An install that put nothing there would otherwise pass, since the loop below would check no
    // file.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const std::vector<std::string> packages = claimants(file, lists);
        EXPECT_EQ(packages.size(), 1u) << file << " is claimed by " << ::testing::PrintToString(packages);
    }
    // The terminal search comes without the window, whose package holds what
    // needs Qt.
    EXPECT_EQ(claimants("usr/bin/qen-suche", lists), std::vector<std::string>{"qen-suche"});
    EXPECT_EQ(claimants("usr/bin/qen-suchmaschine", lists), std::vector<std::string>{"qen-suchmaschine"});
}

} // namespace
} // namespace qen::test
