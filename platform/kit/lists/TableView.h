#pragma once

#include "platform/kit/lists/BatchUpdate.h"
#include "platform/kit/lists/CellHost.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/lists/DragItem.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/views/Nib.h"
#include "platform/kit/lists/ReuseQueue.h"
#include "platform/kit/lists/RowHeights.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/lists/SwipeActionsConfiguration.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/lists/TableViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/lists/TableViewDragDelegate.h"
#include "platform/kit/lists/TableViewHeaderFooterView.h"
#include "platform/kit/views/ViewClass.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kit {

class Button;

// Rows in sections, each row a real cell widget. Only the rows on screen have cells;
// cells that scroll away wait in a small pool per reuse identifier and come back through
// dequeueReusableCell. The data source and delegate are held weakly.
class TableView : public ScrollView, public CellHost<TableViewCell> {
    Q_OBJECT
public:
    enum class Style { plain = 0, grouped = 1, insetGrouped = 2 };
    enum class ScrollPosition { none = 0, top = 1, middle = 2, bottom = 3 };
    enum class RowAnimation { fade = 0, right = 1, left = 2, top = 3, bottom = 4, none = 5, middle = 6, automatic = 100 };
    enum class SeparatorStyle { none = 0, singleLine = 1 };

    static constexpr double automaticDimension = TableViewDelegate::automaticDimension;
    // Cells kept for reuse per identifier beyond those on screen.
    static constexpr int reusePoolLimit = 4;

    explicit TableView(Style style = Style::plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const { return style_; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
    std::shared_ptr<TableViewDragDelegate> dragDelegate() const { return dragDelegate_.lock(); }
    void setDragDelegate(std::weak_ptr<TableViewDragDelegate> delegate) { dragDelegate_ = std::move(delegate); }
    bool dragInteractionEnabled() const { return dragEnabled_; }
    void setDragInteractionEnabled(bool enabled) { dragEnabled_ = enabled; }

    // Registration of cells: CellHost. A nib must hold a header-footer view.
    void registerHeaderFooterNib(const Nib &nib, const QString &identifier);
    void registerHeaderFooterClass(const ViewClass &viewClass, const QString &identifier);
    // Builds cells of `nib`, at most `atMostNow` in this call, until `count` wait out of every
    // window for the next table that registers the nib: the first table opened then costs what
    // a later one does. `ready`, when given, is run on each cell as it is built. Returns how
    // many it built.
    static int keepSpareCells(const Nib &nib, int count, int atMostNow,
                              const std::function<void(TableViewCell &)> &ready = {});

    // A waiting cell (already reset by prepareForReuse) or a new one; nullptr when the
    // identifier is not registered.
    TableViewCell *dequeueReusableCell(const QString &identifier);
    // As above, but an unregistered identifier stops the program.
    TableViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);
    TableViewHeaderFooterView *dequeueReusableHeaderFooterView(const QString &identifier);

    // Data.
    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    void reloadData();
    void reloadRows(const std::vector<IndexPath> &indexPaths, RowAnimation animation = RowAnimation::automatic);
    void reloadSections(const std::vector<int> &sections, RowAnimation animation = RowAnimation::automatic);
    void insertRows(const std::vector<IndexPath> &indexPaths, RowAnimation animation = RowAnimation::automatic);
    void deleteRows(const std::vector<IndexPath> &indexPaths, RowAnimation animation = RowAnimation::automatic);
    void moveRow(const IndexPath &from, const IndexPath &to);
    void insertSections(const std::vector<int> &sections, RowAnimation animation = RowAnimation::automatic);
    void deleteSections(const std::vector<int> &sections, RowAnimation animation = RowAnimation::automatic);
    void moveSection(int from, int to);
    // Changes between begin and end land together, checked against the data source's
    // counts as the platform checks them: a batch that does not add up stops the program.
    void beginUpdates();
    void endUpdates();
    // The completion runs on the main queue once the batch has landed.
    void performBatchUpdates(const std::function<void()> &updates, std::function<void(bool)> completion = nullptr);

    // Geometry (content coordinates).
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height) { estimatedRowHeight_ = height; }
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
    // With self-sizing headers: the height a header is taken to have until it comes on screen
    // and is measured there. 0 (the default) measures every header when the data loads.
    double estimatedSectionHeaderHeight() const { return estimatedSectionHeaderHeight_; }
    void setEstimatedSectionHeaderHeight(double height) { estimatedSectionHeaderHeight_ = height; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }
    QRectF rectForRow(const IndexPath &indexPath) const;
    QRectF rectForSection(int section) const;
    QRectF rectForHeaderInSection(int section) const;
    std::optional<IndexPath> indexPathForRow(const QPointF &contentPoint) const;
    // The cell of a row on screen; nullptr otherwise.
    TableViewCell *cellForRow(const IndexPath &indexPath) const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    View *headerView(int section) const;
    View *footerView(int section) const;
    void scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated);

    // Views above the first section and below the last; their frame height is kept.
    View *tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(View *view);
    View *tableFooterView() const { return tableFooter_; }
    void setTableFooterView(View *view);

    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color &color);

    // Selection. Programmatic changes tell the delegate nothing; a click (or
    // selectRowAsUser) does, as the platform does.
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    void selectRow(const std::optional<IndexPath> &indexPath, bool animated, ScrollPosition position);
    void deselectRow(const IndexPath &indexPath, bool animated);
    void selectRowAsUser(const IndexPath &indexPath);
    // Gives the keyboard to the table on this row, as if the arrows had brought the highlight
    // there (a control of the row was used: the focus stays on its row).
    void focusRow(const IndexPath &indexPath);

    // Swipe actions: revealed by a sideways wheel movement over a row (or by these calls).
    bool revealSwipeActions(const IndexPath &indexPath, SwipeEdge edge);
    void hideSwipeActions();
    std::optional<IndexPath> swipedRow() const { return swipedRow_; }
    std::vector<Button *> swipeActionButtons() const;
    // Runs the handler of the action at `index` as a click on its button does.
    bool performSwipeAction(const IndexPath &indexPath, SwipeEdge edge, int index);

    // Reordering by drag: the mouse calls these; so can tests.
    bool beginDrag(const IndexPath &indexPath) override;
    void dragTo(const QPointF &contentPoint) override;
    // Drops the row where it is; answers whether the data source was asked to move it.
    bool endDrag() override;
    void cancelDrag();
    bool hasActiveDrag() const override { return drag_.has_value(); }
    std::optional<IndexPath> dragDestination() const;

protected:
    void layoutContent() override;
    bool containerMousePress(QMouseEvent *event) override;
    bool containerMouseMove(QMouseEvent *event) override;
    bool containerMouseRelease(QMouseEvent *event) override;
    bool horizontalWheel(double dx, const QPointF &containerPoint) override;
    bool keyPressed(QKeyEvent *event) override;
    View *focusedItemView() const override;
    void userWillScroll() override;
    void traitCollectionDidChange(const TraitCollection &previous) override;

    bool isValid(const IndexPath &path) const override;
    std::optional<IndexPath> cellPathAt(const QPointF &contentPoint) const override { return indexPathForRow(contentPoint); }
    bool shouldHighlight(const IndexPath &path) override;
    std::optional<IndexPath> willSelect(const IndexPath &path) override;
    void didSelect(const IndexPath &path) override;
    void didDeselect(const IndexPath &path) override;
    void showSelected(TableViewCell &cell, bool selected, bool animated) override { cell.setSelected(selected, animated); }
    bool beginCellDrag(const IndexPath &path, const QPointF &contentPoint) override;

private:
    struct Section {
        int rows = 0;
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        double rowsTop = 0;
        double bottom = 0;
        // Per row: its height, and 0 not measured yet, 1 measured at measuredWidth_, 2 given by
        // the delegate.
        RowHeights heights;
        // Where a row's top is, in content coordinates.
        double rowTop(int row) const { return rowsTop + heights.offset(row); }
        // The header: 0 estimated (measured once on screen), 1 measured at measuredWidth_, 2 given.
        char headerMeasured = 2;
    };
    struct Drag {
        IndexPath source;
        IndexPath destination;
        QPointer<TableViewCell> cell;
        double grab = 0;
        DragSession session;
    };

    double contentWidth() const;
    void loadSection(Section &s, int index, TableViewDataSource &ds, TableViewDelegate *d);
    void loadHeights(Section &s, int index, TableViewDelegate *d, const std::vector<int> &keepFrom);
    double freshRowHeight(const IndexPath &path, TableViewDelegate *d, bool *measured) const;
    // `previousHeader`: the section's header height before a batch, a better guess than the
    // estimate for a header that is not on screen.
    void loadSupplementaryHeights(int index, TableViewDelegate *d, std::optional<double> previousHeader = std::nullopt);
    double measureSupplementary(bool header, int index, TableViewDelegate *d);
    void recomputeGeometry();
    TableViewCell *obtainCell(const IndexPath &path, TableViewDataSource &ds, TableViewDelegate *d);
    View *obtainSupplementary(bool header, int section, TableViewDelegate *d);
    void recycleSupplementary(View *view);
    void recycleAll();
    void applyBatch(const BatchUpdate &batch, bool animated);
    void updateOrRecord(const std::function<void(BatchUpdate &)> &change, RowAnimation animation);
    std::optional<IndexPath> neighbourRow(const IndexPath &from, int step) const;
    IndexPath proposedDestination(double contentY) const;
    void placeSwipeStrip();
    void runSwipeAction(int index);
    QPointF offsetFromContainer() const;
    // True while the table itself (not a control in a row) has the keyboard.
    bool hasKeyboard() const;
    // Gives the keyboard to the row at `p`, or to the nearest row when `p` is gone.
    void keepKeyboardNear(IndexPath p);
    // The row on screen that shows `identifier`; nothing for an empty one.
    std::optional<IndexPath> liveRowShowing(const QString &identifier) const;
    // The keyboard's row left the place `place`: to the row on screen that shows the same
    // identifier, now or once the batches of this turn have landed, else near `place`.
    void followKeyboard(const IndexPath &place, const QString &identifier);
    void settleLostKeyboard();
    // The menu key: the row's cell shows its actions; false when it has none.
    bool showRowMenu(std::optional<IndexPath> row);
    // Alt+Up / Alt+Down: the row moves one place, where a drag could move it.
    bool moveRowByKeyboard(const IndexPath &from, int step);

    Style style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::weak_ptr<TableViewDragDelegate> dragDelegate_;
    ReuseQueue headerFooters_;

    std::vector<Section> sections_;
    std::map<int, QPointer<View>> liveHeaders_, liveFooters_;
    QPointer<View> tableHeader_, tableFooter_;

    double rowHeight_ = automaticDimension;
    double estimatedRowHeight_ = 44;
    double estimatedSectionHeaderHeight_ = 0;
    double sectionHeaderHeight_ = automaticDimension;
    double sectionFooterHeight_ = automaticDimension;
    SeparatorStyle separatorStyle_ = SeparatorStyle::singleLine;
    Color separatorColor_ = Color::separator();
    bool dragEnabled_ = true;
    bool inLayout_ = false;
    bool loaded_ = false;

    int updateDepth_ = 0;
    std::optional<BatchUpdate> pending_;
    bool pendingAnimated_ = false;
    unsigned fadeGeneration_ = 0;

    std::optional<Drag> drag_;

    std::optional<IndexPath> swipedRow_;
    // The row the arrow keys moved to; Return or Space acts on it.
    std::optional<IndexPath> keyboardRow_;
    // The keyboard's row went in a batch and may come back in the next one of the same turn.
    struct LostKeyboard {
        QString identifier;
        IndexPath place;
    };
    std::optional<LostKeyboard> lostKeyboard_;
    unsigned lostGeneration_ = 0;
    // The width the self-sized rows were measured at; another width measures them again.
    double measuredWidth_ = -1;
    SwipeEdge swipedEdge_ = SwipeEdge::trailing;
    SwipeActionsConfigurationPtr swipeConfig_;
    QPointer<View> swipeStrip_;
    std::vector<QPointer<Button>> swipeButtons_;
    double swipeAccumulated_ = 0;
    unsigned swipeGeneration_ = 0;
};

}  // namespace kit
