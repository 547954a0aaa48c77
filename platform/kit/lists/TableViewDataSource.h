#pragma once

#include "platform/kit/lists/IndexPath.h"

#include <QString>

namespace kit {

class TableView;
class TableViewCell;

// Where a table view gets its rows. Rows can be moved only where canMoveRowAt says so;
// the table then tells moveRowAt and the data source moves the row in its model.
class TableViewDataSource {
public:
    enum class EditingStyle { none = 0, remove = 1, insert = 2 };

    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView &tableView) { (void)tableView; return 1; }
    virtual int numberOfRowsInSection(TableView &tableView, int section) = 0;
    virtual TableViewCell *cellForRowAt(TableView &tableView, const IndexPath &indexPath) = 0;

    // What a row shows, the same however the rows around it change (a task's id), so the
    // keyboard can stay with it when a batch takes it out and puts it in elsewhere. Empty: the
    // rows have no identity, and the keyboard keeps the row's place instead.
    virtual QString identifierForRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return {};
    }

    virtual bool canEditRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return false;
    }
    virtual bool canMoveRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return false;
    }
    virtual void moveRowAt(TableView &tableView, const IndexPath &from, const IndexPath &to)
    {
        (void)tableView;
        (void)from;
        (void)to;
    }
    // The Delete key on an editable row asks for its removal.
    virtual void commitEditingStyle(TableView &tableView, EditingStyle style, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)style;
        (void)indexPath;
    }
};

}  // namespace kit
