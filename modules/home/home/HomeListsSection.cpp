/*
 * Exposes the fetched lists and carries a drag through its stages: a list's name and row start it,
 * the session's position is answered with a proposal, and the drop reorders. A drop calls move(),
 * which passes the new order to the reorder callback, before the collection view's items change.
 * Without a controller the section counts as empty.
 */
#include "modules/home/home/HomeListsSection.h"

#include "modules/home/home/HomeLayout.h"
#include "store/model/List.h"

std::vector<std::shared_ptr<List>> HomeListsSection::lists() const
{
    std::vector<std::shared_ptr<List>> out;
    if (!controller)
        return out;
    for (const auto &o : controller->fetchedObjects())
        if (auto list = objectstore::objectAs<List>(o))
            out.push_back(std::move(list));
    return out;
}

// Counts the fetched objects without the cast lists() makes. itemsForBeginning() indexes lists()
// after a check against this count, so it relies on every fetched object being a List.
int HomeListsSection::count() const { return controller ? int(controller->fetchedObjects().size()) : 0; }

std::vector<kit::DragItem> HomeListsSection::itemsForBeginning(const kit::IndexPath &indexPath) const
{
    if (!isList(indexPath))
        return {};
    const auto list = lists()[std::size_t(indexPath.row)];
    const auto name = list->name();
    // The name is the dragged text, so a list without one gives no drag item.
    if (!name)
        return {};
    return {kit::DragItem{*name, QVariant::fromValue(indexPath.row)}};
}

std::optional<kit::DragPreviewParameters> HomeListsSection::dragPreviewParameters(kit::CollectionView &cv,
                                                                                  const kit::IndexPath &indexPath,
                                                                                  std::optional<HomeViewType> layout)
{
    auto *cell = cv.cellForItem(indexPath);
    if (!cell)
        return std::nullopt;
    kit::DragPreviewParameters parameters;
    parameters.visiblePath = HomeLayout::of(layout).liftedShape(cell->frame().size());
    return parameters;
}

kit::CollectionViewDropProposal HomeListsSection::dropSessionDidUpdate(kit::CollectionView &cv,
                                                                       const kit::DragSession &session) const
{
    using Proposal = kit::CollectionViewDropProposal;
    const Proposal cancel{Proposal::Operation::cancel, Proposal::Intent::unspecified};
    // The item under the pointer, not the nearest one the collection view would offer.
    const auto destination = cv.indexPathForItem(session.location);
    if (!destination)
        return cancel;
    // Only a single item dragged inside this program, while this collection view has an active
    // drag, can be moved; other sessions are cancelled.
    if (session.items.size() == 1 && session.isLocal && cv.hasActiveDrag()) {
        if (!isList(*destination))
            return cancel;
        return Proposal{Proposal::Operation::move, Proposal::Intent::insertAtDestinationIndexPath};
    }
    return cancel;
}

void HomeListsSection::performDrop(kit::CollectionView &cv, const kit::CollectionViewDropCoordinator &coordinator)
{
    if (coordinator.items.empty() || !coordinator.items.front().sourceIndexPath || !coordinator.destinationIndexPath ||
        !controller)
        return;
    const kit::IndexPath source = *coordinator.items.front().sourceIndexPath;
    const kit::IndexPath destination = *coordinator.destinationIndexPath;
    // The add-list entry stands at row count(), so with 3 lists only rows 0 to 2 take a drop.
    if (destination.row >= count() || source.section != section || destination.section != section)
        return;
    if (coordinator.proposal.operation != kit::CollectionViewDropProposal::Operation::move)
        return;
    // The callback gets the new order before the batch update, which shows the same change as one
    // delete and one insert.
    move(source, destination);
    // Once the list is in its new place, the dragged tile lands on it.
    cv.performBatchUpdates(
        [&] {
            cv.deleteItems({source});
            cv.insertItems({destination});
        },
        [coordinator, destination](bool) { coordinator.drop(coordinator.items.front().dragItem, destination); });
}

void HomeListsSection::move(const kit::IndexPath &from, const kit::IndexPath &to)
{
    auto all = lists();
    if (from.row < 0 || from.row >= int(all.size()) || to.row < 0 || to.row >= int(all.size()))
        return;
    const auto moved = all[std::size_t(from.row)];
    // `to.row` is the place after the removal: moving row 0 to row 2 in A, B, C leaves B, C and
    // then inserts A at 2, giving B, C, A.
    all.erase(all.begin() + from.row);
    all.insert(all.begin() + to.row, moved);
    if (reorder_)
        reorder_(all);
}
