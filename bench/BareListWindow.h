#pragma once

#include <sqlite3.h>

#include <QListWidget>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

// The bare Qt window the program's start is measured against: one list widget holding every
// task's name, read straight from the store's file with SQLite.
class BareListWindow : public QWidget {
public:
    explicit BareListWindow(const QString &storeFile)
    {
        QStringList names;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(storeFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name FROM Task", -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW)
                    names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
                sqlite3_finalize(statement);
            }
        }
        sqlite3_close(db);
        auto *layout = new QVBoxLayout(this);
        list_ = new QListWidget;
        // Rows of one height, as a long Qt list is set up: otherwise the list measures every row.
        list_->setUniformItemSizes(true);
        list_->addItems(names);
        layout->addWidget(list_);
        resize(1100, 720);
    }

    int rows() const { return list_->count(); }

private:
    QListWidget *list_ = nullptr;
};
