#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The tests expect the programs' own German texts, whatever language the
// desktop that runs them speaks, and so do the programs they start: the
// messages locale is C. The other categories stay as they were.
void speakTheSourceLanguage()
{
    if (const char* all = std::getenv("LC_ALL"); all != nullptr && *all != '\0')
        setenv("LANG", all, 1);
    unsetenv("LC_ALL");
    unsetenv("LANGUAGE");
    setenv("LC_MESSAGES", "C", 1);
}

} // namespace

// Every test program owns one QApplication, so widget tests and plain tests
// can live side by side; without a display the offscreen platform is used.
int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    speakTheSourceLanguage();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
