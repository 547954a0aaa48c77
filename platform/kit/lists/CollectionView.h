#pragma once

#include "platform/kit/lists/BatchUpdate.h"
#include "platform/kit/lists/CellHost.h"
#include "platform/kit/lists/CollectionReusableView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/lists/CollectionViewDragDelegate.h"
#include "platform/kit/lists/CollectionViewDropDelegate.h"
#include "platform/kit/lists/CollectionViewLayout.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/views/Nib.h"
#include "platform/kit/lists/ReuseQueue.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/ViewClass.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kit {

// Items in sections placed by a layout object, with supplementary views (section
// headers and footers) by element kind. As with tables, only what is on screen has a
// view; the rest wait for reuse in a small pool per identifier (and kind).
class CollectionView : public ScrollView, public CellHost<CollectionViewCell> {
    Q_OBJECT
public:
    enum class ScrollPosition { none = 0, top = 1, centeredVertically = 2, bottom = 4 };

    static const QString elementKindSectionHeader;
    static const QString elementKindSectionFooter;
    static constexpr int reusePoolLimit = 4;

    explicit CollectionView(std::unique_ptr<CollectionViewLayout> layout, QWidget *parent = nullptr);
    ~CollectionView() override;

    CollectionViewLayout *collectionViewLayout() const { return layout_.get(); }
    void setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout);

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
    void setDragDelegate(std::weak_ptr<CollectionViewDragDelegate> delegate) { dragDelegate_ = std::move(delegate); }
    void setDropDelegate(std::weak_ptr<CollectionViewDropDelegate> delegate) { dropDelegate_ = std::move(delegate); }
    bool dragInteractionEnabled() const { return dragEnabled_; }
    void setDragInteractionEnabled(bool enabled) { dragEnabled_ = enabled; }

    // Registration of cells: CellHost.
    void registerSupplementaryNib(const Nib &nib, const QString &kind, const QString &identifier);
    void registerSupplementaryClass(const ViewClass &viewClass, const QString &kind, const QString &identifier);

    // Unregistered identifiers stop the program.
    CollectionViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);
    CollectionReusableView *dequeueReusableSupplementaryView(const QString &kind, const QString &identifier,
                                                             const IndexPath &indexPath);

    int numberOfSections() const { return int(counts_.size()); }
    int numberOfItemsInSection(int section) const;
    void reloadData();
    void reloadItems(const std::vector<IndexPath> &indexPaths);
    void reloadSections(const std::vector<int> &sections);
    void insertItems(const std::vector<IndexPath> &indexPaths);
    void deleteItems(const std::vector<IndexPath> &indexPaths);
    void moveItem(const IndexPath &from, const IndexPath &to);
    void insertSections(const std::vector<int> &sections);
    void deleteSections(const std::vector<int> &sections);
    void moveSection(int from, int to);
    // The changes made inside `updates` land together, checked as the platform checks
    // them; the completion runs on the main queue afterwards.
    void performBatchUpdates(const std::function<void()> &updates, std::function<void(bool)> completion = nullptr);

    std::optional<IndexPath> indexPathForItem(const QPointF &contentPoint) const;
    CollectionViewCell *cellForItem(const IndexPath &indexPath) const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    CollectionReusableView *supplementaryView(const QString &kind, const IndexPath &indexPath) const;
    std::vector<CollectionReusableView *> visibleSupplementaryViews(const QString &kind) const;
    void scrollToItem(const IndexPath &indexPath, ScrollPosition position, bool animated);

    std::vector<IndexPath> indexPathsForSelectedItems() const { return selectedPaths(); }
    // Programmatic: tells the delegate nothing.
    void selectItem(const std::optional<IndexPath> &indexPath, bool animated, ScrollPosition position);
    void deselectItem(const IndexPath &indexPath, bool animated);
    // As a click does: asks and tells the delegate.
    void selectItemAsUser(const IndexPath &indexPath);
    // True while the arrows move the highlight onto an item: the selection that follows them
    // is not yet the user's choice (a cell may wait for Return before it acts on it).
    bool isWalkingHighlight() const { return walkingHighlight_; }
    // Gives the keyboard to the collection on this item, as if the arrows had brought the
    // highlight there; opens nothing.
    void focusItem(const IndexPath &indexPath);

    bool beginDrag(const IndexPath &indexPath) override;
    void dragTo(const QPointF &contentPoint) override;
    bool endDrag() override;
    void cancelDrag();
    bool hasActiveDrag() const override { return drag_.has_value(); }
    std::optional<IndexPath> dragDestination() const;
    // The item moving to its place after a drop, while it moves.
    CollectionViewCell *droppingCell() const { return dropping_; }
    static constexpr double dropAnimationDuration = 0.25;

    // The layout changed its mind: lay out again.
    void layoutDidInvalidate();

protected:
    void layoutContent() override;
    // Arrows move the highlight to the item beside, above or below; Return or Space acts on
    // it as a click would.
    bool keyPressed(QKeyEvent *event) override;
    View *focusedItemView() const override;
    bool containerMousePress(QMouseEvent *event) override;
    bool containerMouseMove(QMouseEvent *event) override;
    bool containerMouseRelease(QMouseEvent *event) override;

    bool isValid(const IndexPath &p) const override;
    std::optional<IndexPath> cellPathAt(const QPointF &contentPoint) const override { return indexPathForItem(contentPoint); }
    bool shouldHighlight(const IndexPath &path) override;
    std::optional<IndexPath> willSelect(const IndexPath &path) override;
    void didSelect(const IndexPath &path) override;
    void didDeselect(const IndexPath &path) override;
    void showSelected(CollectionViewCell &cell, bool selected, bool) override { cell.setSelected(selected); }
    bool beginCellDrag(const IndexPath &path, const QPointF &contentPoint) override;

private:
    std::optional<IndexPath> neighbourItem(const std::optional<IndexPath> &from, int key) const;
    std::optional<IndexPath> keyboardItem_;
    bool walkingHighlight_ = false;
    using SupplementaryKey = std::pair<QString, IndexPath>;
    struct Drag {
        IndexPath source;
        std::optional<IndexPath> destination;
        QPointer<CollectionViewCell> cell;
        QPointF grab;
        DragSession session;
        CollectionViewDropProposal proposal;
        std::optional<DragPreviewParameters> preview;
    };

    void prepareLayout();
    void applyBatch(const BatchUpdate &batch);
    void record(const std::function<void(BatchUpdate &)> &change);
    void recycleSupplementary(CollectionReusableView *view);
    std::optional<IndexPath> proposedDestination(const QPointF &contentPoint) const;
    void animateDrop(const QRectF &fromContent, const IndexPath &to, const std::optional<DragPreviewParameters> &preview);

    std::unique_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::weak_ptr<CollectionViewDragDelegate> dragDelegate_;
    std::weak_ptr<CollectionViewDropDelegate> dropDelegate_;
    std::map<QString, ReuseQueue> supplementaries_;
    std::vector<int> counts_;
    std::map<SupplementaryKey, QPointer<CollectionReusableView>> liveSupplementary_;
    std::optional<BatchUpdate> pending_;
    unsigned fadeGeneration_ = 0;
    bool loaded_ = false;
    bool inLayout_ = false;
    bool dragEnabled_ = true;
    double preparedWidth_ = -1;
    std::optional<Drag> drag_;
    QPointer<CollectionViewCell> dropping_;
    unsigned dropGeneration_ = 0;
};

}  // namespace kit
