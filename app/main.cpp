#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Qen-Suchmaschine 2.0");
    window.show();
    return application.exec();
}
