/*
 * Installs the built program into a temporary prefix and checks the result there: first that the
 * files exist, then that the icons, the command line program, the metadata and the manual pages
 * are usable. Checks that need an outside tool run only where that tool is found, so its absence
 * does not fail the test.
 */
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace qen::test {
namespace {

// Desktop entry, metainfo file and icons all carry this id in their file names, so a change here
// must go along with the installed names.
const std::string appId = "io.github.qen_suchmaschine.QenSuchmaschine";

TEST(Install, PutsProgramsDesktopMetadataIconsManualPagesAndLicenceUnderThePrefix)
{
    TempTree prefix;
    const ProgramOutcome installed =
        runShell("cmake --install " + shellQuoted(QEN_BINARY_DIR) + " --prefix " + shellQuoted(prefix.root()), "/");
    // Stops here on failure, since everything below reads from the prefix.
    ASSERT_EQ(installed.status, 0) << installed.err;
    const std::string expected[] = {
        "bin/qen-suchmaschine",
        "bin/qen-suche",
        "share/applications/" + appId + ".desktop",
        "share/metainfo/" + appId + ".metainfo.xml",
        "share/man/man1/qen-suche.1.gz",
        "share/man/man1/qen-suchmaschine.1.gz",
        "share/man/de/man1/qen-suche.1.gz",
        "share/man/de/man1/qen-suchmaschine.1.gz",
        "share/bash-completion/completions/qen-suche",
        "share/zsh/vendor-completions/_qen-suche",
        "share/fish/vendor_completions.d/qen-suche.fish",
        "share/qen-suchmaschine/translations/qen-suchmaschine_en.qm",
        "share/doc/qen-suchmaschine/copyright",
        "share/doc/qen-suchmaschine/changelog.gz",
    };
    // Expectations rather than assertions, so that one run names every missing file.
    for (const std::string& file : expected)
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix.path(file))) << file;
    // Each size of the theme drawn at that size, named by the application id.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::string icon = prefix.path("share/icons/hicolor/" + side + "x" + side + "/apps/" + appId + ".png");
        // A picture that is missing or unreadable loads as a null image of size 0 x 0, so this one
        // comparison also covers existence. For 16 it reads 16x16/apps and wants 16 x 16 pixels.
        EXPECT_EQ(QImage(QString::fromStdString(icon)).size(), QSize(size, size)) << icon;
    }
    EXPECT_EQ(runProgram(prefix.path("bin/qen-suche"), {"--version"}, "/").status, 0);

    // Stays empty when neither validator is installed, and the loop below then does nothing.
    std::vector<std::string> validations;
    if (commandAvailable("desktop-file-validate"))
        validations.push_back("desktop-file-validate " +
                              shellQuoted(prefix.path("share/applications/" + appId + ".desktop")));
    // validate-tree also checks that the launchable names the installed desktop entry.
    if (commandAvailable("appstreamcli")) {
        // Without network access, so the outcome does not depend on whether links can be reached.
        validations.push_back("appstreamcli validate --no-net --pedantic " +
                              shellQuoted(prefix.path("share/metainfo/" + appId + ".metainfo.xml")));
        validations.push_back("appstreamcli validate-tree --no-net --pedantic " + shellQuoted(prefix.root()));
    }
    for (const std::string& validation : validations) {
        const ProgramOutcome result = runShell(validation, "/");
        EXPECT_EQ(result.status, 0) << validation << "\n" << result.out << result.err;
    }
    // man reports formatting warnings on its error stream, so that text is compared with nothing
    // instead of checking the exit status.
    if (commandAvailable("man")) {
        for (const char* page : {"share/man/man1/qen-suche.1.gz", "share/man/man1/qen-suchmaschine.1.gz",
                                 "share/man/de/man1/qen-suche.1.gz", "share/man/de/man1/qen-suchmaschine.1.gz"})
            EXPECT_EQ(runShell("man --warnings -l " + shellQuoted(prefix.path(page)), "/").err, "") << page;
    }
}

} // namespace
} // namespace qen::test
