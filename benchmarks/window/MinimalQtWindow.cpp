// The baseline of the Qt installer's start-up time: a bare Qt window of the same fixed size. With
// --text it also shows one line of text, so that the first font lookup is in both figures. With
// --tabs, the Qt designer's baseline: a window of 658 x 337 holding a tab widget with two tabs.
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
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
    if (argc > 1 && std::strcmp(argv[1], "--tabs") == 0) {
        window.setFixedSize(658, 337);
        auto* tabs = new QTabWidget(&window);
        tabs->setGeometry(0, 8, 657, 329);
        tabs->addTab(new QWidget, QStringLiteral("General"));
        tabs->addTab(new QWidget, QStringLiteral("Installation Buttons"));
    }
    window.show();
    return QApplication::exec();
}
