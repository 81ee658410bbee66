// The baseline of the Qt installer's start-up time: a bare Qt window of the same fixed size. With
// --text it also shows one line of text, so that the first font lookup is in both figures.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Window"));
    window.setFixedSize(646, 442);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        new QLabel(QStringLiteral("Scanner driver"), &window);
    window.show();
    return QApplication::exec();
}
