// The yardstick for the program's start: a bare Qt window with one list widget holding every
// task's name, read from the store's file with SQLite. Like the program with
// QUILLORY_WINDOW_REPORT set, it prints "window painted" once its first exposure has been drawn.
//   bare_qt_list STORE_FILE
#include "app/FirstPaintWatch.h"
#include "bench/BareListWindow.h"

#include <QApplication>
#include <QWindow>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_qt_list STORE_FILE\n");
        return 2;
    }
    BareListWindow window(QString::fromLocal8Bit(argv[1]));
    window.show();
    window.windowHandle()->installEventFilter(new FirstPaintWatch(&window, [] {
        std::printf("window painted\n");
        std::fflush(stdout);
    }));
    std::printf("rows %d\n", window.rows());
    std::fflush(stdout);
    return app.exec();
}
