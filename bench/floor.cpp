// The floor for the start-up and memory benchmark: a bare Qt main window of
// the game's size with one menu, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Menu"));
    menu->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
    auto* client = new QWidget(&window);
    client->setMinimumSize(514, 327);
    window.setCentralWidget(client);
    window.resize(514, 327 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
