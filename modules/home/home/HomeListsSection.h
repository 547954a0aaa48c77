#pragma once

#include "platform/kit/lists/CollectionView.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "store/model/HomeViewType.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class List;

// The user's lists on home (section 1 of the collection, before the add-list entry): their live
// query in the stored order and their reordering by drag and drop. The screen owns it, makes the
// query into `controller` and forwards the collection's drag and drop calls here in a line; a
// drop hands the lists in their new order to `reorder`.
class HomeListsSection {
public:
    static constexpr int section = 1;
    using Reorder = std::function<void(const std::vector<std::shared_ptr<List>> &lists)>;

    explicit HomeListsSection(Reorder reorder)
        : reorder_(std::move(reorder))
    {}

    std::shared_ptr<objectstore::FetchedResultsController> controller;

    std::vector<std::shared_ptr<List>> lists() const;
    int count() const;
    // Whether the item is one of the lists (not the add-list entry, not section 0).
    bool isList(const kit::IndexPath &indexPath) const { return indexPath.section == section && indexPath.row < count(); }

    // Drag and drop: only a list is dragged, by its name, and only onto another list.
    std::vector<kit::DragItem> itemsForBeginning(const kit::IndexPath &indexPath) const;
    static std::optional<kit::DragPreviewParameters> dragPreviewParameters(kit::CollectionView &collectionView,
                                                                           const kit::IndexPath &indexPath,
                                                                           std::optional<HomeViewType> layout);
    static bool canHandle(const kit::DragSession &session) { return session.hasText(); }
    kit::CollectionViewDropProposal dropSessionDidUpdate(kit::CollectionView &collectionView,
                                                         const kit::DragSession &session) const;
    void performDrop(kit::CollectionView &collectionView, const kit::CollectionViewDropCoordinator &coordinator);
    // Puts the list at `from` at `to` (rows of the section) and stores the new order.
    void move(const kit::IndexPath &from, const kit::IndexPath &to);

private:
    Reorder reorder_;
};
