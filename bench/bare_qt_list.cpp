// The yardstick for the program's start: a bare Qt window with one list widget holding every
// task's name, read from the store's file with SQLite. Like the program with
// QUILLORY_WINDOW_REPORT set, it prints "window painted" once its first exposure has been drawn.
//   bare_qt_list STORE_FILE
#include <sqlite3.h>

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>

namespace {

class FirstPaintWatch final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, this, [] {
                std::printf("window painted\n");
                std::fflush(stdout);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_qt_list STORE_FILE\n");
        return 2;
    }
    QStringList names;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM Task", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(db);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QListWidget;
    // Rows of one height, as a long Qt list is set up: otherwise the list measures every row.
    list->setUniformItemSizes(true);
    list->addItems(names);
    layout->addWidget(list);
    window.resize(1100, 720);
    window.show();
    window.windowHandle()->installEventFilter(new FirstPaintWatch(&window));
    std::printf("rows %lld\n", static_cast<long long>(names.size()));
    std::fflush(stdout);
    return app.exec();
}
