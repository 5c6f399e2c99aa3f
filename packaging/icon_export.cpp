// Writes the program icon as PNG files for the desktop's icon theme, each
// drawn at its size, so the installed icon is the one the window shows.
//   qen-icon-export SIZE OUT.png [SIZE OUT.png ...]

#include "app/program_icon.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: qen-icon-export SIZE OUT.png [SIZE OUT.png ...]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    for (int i = 1; i + 1 < argc; i += 2) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024 || !qen::programIcon(size).save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
            std::fprintf(stderr, "qen-icon-export: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
