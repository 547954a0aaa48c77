/*
 * Remembers which row, and which control in it, has the keyboard, and puts the focus back after a
 * reload. The place is kept as indexes, not widget pointers, so it outlives the cells it was read
 * from.
 */
#include "ui/binding/KeyboardPlace.h"

#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/views/AccessibleView.h"

#include <QApplication>

namespace {

// The widgets of a row that take the keyboard, in the order they were made.
QList<QWidget *> focusableParts(QWidget *cell)
{
    // Hidden controls are left out both when taking and when restoring, so an index counts the
    // same widgets each time. Visibility is judged relative to the cell, whether or not the table
    // is on screen.
    QList<QWidget *> parts;
    for (QWidget *w : cell->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(cell))
            parts << w;
    return parts;
}

}  // namespace

KeyboardPlace KeyboardPlace::of(kit::TableView &table)
{
    KeyboardPlace place;
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return place;
    QWidget *keyboard = table.contentContainer()->parentWidget();
    if (focus == keyboard) {
        if (auto *cell = qobject_cast<kit::TableViewCell *>(kit::AccessibleView::currentItem(&table)))
            place.row_ = table.indexPath(cell);
        return place;
    }
    for (kit::TableViewCell *cell : table.visibleCells()) {
        if (!cell->isAncestorOf(focus))
            continue;
        place.row_ = table.indexPath(cell);
        const int at = int(focusableParts(cell).indexOf(focus));
        // The index is -1 when the focus is on a part that is not listed; the place is then the
        // row alone.
        if (at >= 0)
            place.control_ = at;
        break;
    }
    return place;
}

void KeyboardPlace::restore(kit::TableView &table, const std::function<std::optional<int>(int)> &section) const
{
    if (!row_)
        return;
    kit::IndexPath row = *row_;
    if (section) {
        const auto moved = section(row.section);
        if (!moved)
            return;
        row.section = *moved;
    }
    if (row.section < 0 || row.section >= table.numberOfSections() || row.row < 0 || row.row >= table.numberOfRowsInSection(row.section))
        return;
    // Lay out and scroll without animation first, so that the row's cell can be there for
    // cellForRow.
    table.layoutIfNeeded();
    table.scrollToRow(row, kit::TableView::ScrollPosition::none, false);
    kit::TableViewCell *cell = table.cellForRow(row);
    if (control_ && cell) {
        const QList<QWidget *> parts = focusableParts(cell);
        // A saved index of 2 fails against a row that now has two controls, and the row itself
        // takes the focus.
        if (*control_ < parts.size()) {
            parts[*control_]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    table.focusRow(row);
}
