#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test program owns one QApplication, so widget tests and plain tests
// can live side by side; without a display the offscreen platform is used.
int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
