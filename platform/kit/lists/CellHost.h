#pragma once

#include "platform/foundation/Fatal.h"
#include "platform/kit/lists/BatchUpdate.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/lists/ReuseQueue.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/FocusMark.h"
#include "platform/kit/views/Nib.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/ViewClass.h"

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace kit {

// What a table and a collection do alike with their cells: the makers registered by reuse
// identifier, handing a view out of its queue and taking it back, the cells on screen by index
// path, their selection, a click on one of them, and keeping the keyboard on the list when a
// focused cell goes. The list answers the questions only it can (the hooks below).
template <typename Cell>
class CellHost {
public:
    virtual ~CellHost() = default;

    // A nib must hold a cell; registering an identifier again replaces the earlier registration.
    void registerNib(const Nib &nib, const QString &identifier)
    {
        cells_.registerMaker(identifier, nibMaker<Cell>(nib, identifier, cellName_), keepsNibKinds_ ? nib.kind() : QString());
    }
    void registerClass(const ViewClass &cellClass, const QString &identifier)
    {
        cells_.registerMaker(identifier, classMaker<Cell>(cellClass, identifier, cellName_));
    }
    template <typename T>
    void registerClass(const QString &identifier) { registerClass(ViewClass::of<T>(), identifier); }

    std::optional<IndexPath> indexPath(const Cell *cell) const
    {
        for (const auto &[path, c] : live_) {
            if (c == cell)
                return path;
        }
        return std::nullopt;
    }
    std::vector<Cell *> visibleCells() const
    {
        std::vector<Cell *> cells;
        for (const auto &[path, c] : live_)
            cells.push_back(c);
        return cells;
    }

    // Reordering by drag: the mouse calls these; so can tests.
    virtual bool beginDrag(const IndexPath &indexPath) = 0;
    virtual void dragTo(const QPointF &contentPoint) = 0;
    // Drops the cell where it is; answers whether it moved.
    virtual bool endDrag() = 0;
    virtual bool hasActiveDrag() const = 0;

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultiple_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultiple_ = allows; }

protected:
    // `cellName` names the cell type in the message that stops the program when a maker builds
    // something else. With `keepsNibKinds`, cells built by a nib outlive the list for the next.
    CellHost(ScrollView &list, QString cellName, bool keepsNibKinds)
        : list_(list), cellName_(std::move(cellName)), keepsNibKinds_(keepsNibKinds) {}

    // Hooks.
    virtual bool isValid(const IndexPath &path) const = 0;
    virtual std::optional<IndexPath> cellPathAt(const QPointF &contentPoint) const = 0;
    virtual bool shouldHighlight(const IndexPath &path) = 0;
    // The path a click on `path` selects (the delegate may redirect or refuse it).
    virtual std::optional<IndexPath> willSelect(const IndexPath &path) = 0;
    virtual void didSelect(const IndexPath &path) = 0;
    virtual void didDeselect(const IndexPath &path) = 0;
    virtual void showSelected(Cell &cell, bool selected, bool animated) = 0;
    // beginDrag, and the cell held at `contentPoint` as it moves.
    virtual bool beginCellDrag(const IndexPath &path, const QPointF &contentPoint) = 0;

    template <typename T>
    static ReuseQueue::Maker nibMaker(const Nib &nib, const QString &identifier, const QString &what)
    {
        return [nib, identifier, what]() -> QWidget * {
            QWidget *made = nib.instantiate();
            if (!dynamic_cast<T *>(made))
                foundation::fatalError(QStringLiteral("The nib \"%1\" registered for the identifier \"%2\" does not hold a %3")
                                           .arg(nib.name(), identifier, what));
            return made;
        };
    }
    template <typename T>
    static ReuseQueue::Maker classMaker(const ViewClass &viewClass, const QString &identifier, const QString &what)
    {
        return [viewClass, identifier, what]() -> QWidget * {
            QWidget *made = viewClass.make();
            if (!dynamic_cast<T *>(made))
                foundation::fatalError(QStringLiteral("The class %1 registered for the identifier \"%2\" is not a %3")
                                           .arg(viewClass.name(), identifier, what));
            return made;
        };
    }

    // A waiting view (reset by prepareForReuse), else one kept by a list that is gone, else a new
    // one; nullptr when the identifier is not registered. `adopt` runs on a view new to this list.
    template <typename T>
    T *takeReusable(ReuseQueue &queue, const QString &identifier, const std::function<void(T &)> &adopt = nullptr)
    {
        ReuseQueue::Source source = ReuseQueue::Source::made;
        auto *view = static_cast<T *>(queue.take(identifier, &source));
        if (!view)
            return nullptr;
        if (source == ReuseQueue::Source::waiting) {
            view->prepareForReuse();
            return view;
        }
        view->reuseIdentifier_ = identifier;
        if (adopt)
            adopt(*view);
        view->setParent(list_.contentContainer());
        view->hide();
        if (source == ReuseQueue::Source::kept) {
            // Left by a list that is gone, perhaps in another window: it takes this one's look.
            view->updateTraitsInSubtree();
            view->prepareForReuse();
        }
        return view;
    }

    void recycleCell(Cell *cell)
    {
        if (!cell)
            return;
        // Hidden while focused, the cell would pass the focus on down the chain, or keep it when
        // it comes back as another place: the focus stays with the list.
        if (QWidget *focused = QApplication::focusWidget(); focused && (focused == cell || cell->isAncestorOf(focused)))
            keyboardWidget()->setFocus(Qt::OtherFocusReason);
        cell->hide();
        cell->setHighlighted(false);
        if (cell->reuseIdentifier_.isEmpty())
            cell->deleteLater();  // not from a queue: the data source made it for this one use
        else
            cells_.give(cell->reuseIdentifier_, cell);
    }

    // After a batch: the cells on screen and the selection move to their new places; the cells
    // of places that went are recycled. Answers the cells that stayed.
    std::set<Cell *> carryThrough(const BatchUpdate::Plan &plan)
    {
        std::map<IndexPath, Cell *> live;
        std::set<Cell *> kept;
        for (auto &[old, cell] : live_) {
            if (auto moved = plan.newPathForOld(old)) {
                live[*moved] = cell;
                kept.insert(cell);
            } else {
                recycleCell(cell);
            }
        }
        live_ = std::move(live);
        std::set<IndexPath> selected;
        for (const IndexPath &old : selected_) {
            if (auto moved = plan.newPathForOld(old))
                selected.insert(*moved);
        }
        selected_ = std::move(selected);
        return kept;
    }

    Cell *liveCell(const IndexPath &path) const
    {
        const auto it = live_.find(path);
        return it == live_.end() ? nullptr : it->second;
    }
    std::vector<IndexPath> livePaths() const
    {
        std::vector<IndexPath> paths;
        for (const auto &[path, c] : live_)
            paths.push_back(path);
        return paths;
    }
    std::vector<IndexPath> selectedPaths() const { return {selected_.begin(), selected_.end()}; }

    // Programmatic: tells the delegate nothing. False when `path` cannot be selected.
    bool selectCell(const IndexPath &path, bool animated)
    {
        if (!isValid(path) || !allowsSelection_)
            return false;
        if (!allowsMultiple_) {
            for (const IndexPath &old : selectedPaths()) {
                if (old != path)
                    deselectCell(old, animated);
            }
        }
        const bool was = selected_.count(path) > 0;
        selected_.insert(path);
        if (Cell *cell = liveCell(path)) {
            showSelected(*cell, true, animated);
            if (!was)
                AccessibleView::selectionChanged(cell, true);
        }
        return true;
    }
    void deselectCell(const IndexPath &path, bool animated)
    {
        if (!selected_.erase(path))
            return;
        if (Cell *cell = liveCell(path)) {
            showSelected(*cell, false, animated);
            AccessibleView::selectionChanged(cell, false);
        }
    }
    void deselectAllCells(bool animated)
    {
        for (const IndexPath &old : selectedPaths())
            deselectCell(old, animated);
    }
    // The highlight the arrows move: this place alone is selected.
    void highlightOnly(const IndexPath &path)
    {
        for (const IndexPath &old : selectedPaths())
            if (old != path)
                deselectCell(old, false);
        selectCell(path, false);
    }
    // As a click does: asks and tells the delegate.
    void selectCellAsUser(const IndexPath &path)
    {
        if (!allowsSelection_ || !isValid(path))
            return;
        if (allowsMultiple_ && selected_.count(path)) {
            deselectCell(path, false);
            didDeselect(path);
            return;
        }
        const std::optional<IndexPath> target = willSelect(path);
        if (!target || !isValid(*target))
            return;
        if (!allowsMultiple_) {
            for (const IndexPath &old : selectedPaths()) {
                if (old == *target)
                    continue;
                deselectCell(old, false);
                didDeselect(old);
            }
        }
        selectCell(*target, false);
        AccessibleView::setCurrentItem(&list_, liveCell(*target));
        didSelect(*target);
    }

    // The widget that takes the keyboard for the whole list.
    QWidget *keyboardWidget() const { return list_.contentContainer()->parentWidget(); }
    bool listHasKeyboard() const { return keyboardWidget()->window()->focusWidget() == keyboardWidget(); }
    // Gives the keyboard to the list (its highlight was placed) and moves the focus mark there.
    void takeKeyboard()
    {
        QWidget *keyboard = keyboardWidget();
        if (!keyboard->hasFocus())
            keyboard->setFocus(Qt::OtherFocusReason);
        FocusMark::placeChanged(keyboard);
    }

    // A click: pressed, the cell shows it is held; moved far enough, it is dragged; let go over
    // the same cell, it is chosen.
    bool pressCell(QMouseEvent *event)
    {
        if (event->button() != Qt::LeftButton)
            return false;
        pressPoint_ = event->position();
        pressed_ = cellPathAt(list_.toContent(pressPoint_));
        if (pressed_) {
            if (Cell *cell = liveCell(*pressed_); cell && allowsSelection_ && shouldHighlight(*pressed_))
                cell->setHighlighted(true);
        }
        return pressed_.has_value();
    }
    bool movePressedCell(QMouseEvent *event)
    {
        if (!pressed_ && !hasActiveDrag())
            return false;
        const QPointF point = event->position();
        if (!hasActiveDrag() && pressed_ && (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            if (Cell *cell = liveCell(*pressed_))
                cell->setHighlighted(false);
            if (!beginCellDrag(*pressed_, list_.toContent(pressPoint_))) {
                pressed_.reset();
                return true;
            }
        }
        if (hasActiveDrag())
            dragTo(list_.toContent(point));
        return true;
    }
    bool releasePressedCell(QMouseEvent *event)
    {
        if (event->button() != Qt::LeftButton)
            return false;
        if (hasActiveDrag()) {
            endDrag();
            pressed_.reset();
            return true;
        }
        if (!pressed_)
            return false;
        const IndexPath path = *pressed_;
        pressed_.reset();
        if (Cell *cell = liveCell(path))
            cell->setHighlighted(false);
        if (cellPathAt(list_.toContent(event->position())) == path)
            selectCellAsUser(path);
        return true;
    }

    ScrollView &list_;
    ReuseQueue cells_;
    std::map<IndexPath, Cell *> live_;
    std::set<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultiple_ = false;
    std::optional<IndexPath> pressed_;
    QPointF pressPoint_;

private:
    QString cellName_;
    bool keepsNibKinds_;
};

}  // namespace kit
