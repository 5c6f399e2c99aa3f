#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int run(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, PutsProgramsDesktopEntryIconsAndManualPagesUnderThePrefix)
{
    qen::test::TempTree prefix;
    ASSERT_EQ(run("cmake --install '" QEN_BINARY_DIR "' --prefix '" + prefix.root() + "' >/dev/null"), 0);
    const char* expected[] = {
        "bin/qen-suchmaschine",
        "bin/qen-suche",
        "share/applications/qen-suchmaschine.desktop",
        "share/icons/hicolor/32x32/apps/qen-suchmaschine.png",
        "share/icons/hicolor/128x128/apps/qen-suchmaschine.png",
        "share/man/man1/qen-suche.1",
        "share/man/man1/qen-suchmaschine.1",
        "share/bash-completion/completions/qen-suche",
        "share/zsh/vendor-completions/_qen-suche",
        "share/fish/vendor_completions.d/qen-suche.fish",
    };
    for (const char* file : expected)
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix.path(file))) << file;
    EXPECT_EQ(run("'" + prefix.path("bin/qen-suche") + "' --version >/dev/null"), 0);

    if (run("command -v desktop-file-validate >/dev/null") == 0) {
        EXPECT_EQ(run("desktop-file-validate '" + prefix.path("share/applications/qen-suchmaschine.desktop") + "'"), 0);
    }
    if (run("command -v man >/dev/null") == 0) {
        EXPECT_EQ(run("man --warnings -l '" + prefix.path("share/man/man1/qen-suche.1") + "' >/dev/null 2>&1"), 0);
    }
}

} // namespace
