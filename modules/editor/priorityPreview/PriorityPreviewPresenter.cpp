/*
 * Turns the priorities into rows with colour, title and check mark and hands them to the view if
 * it still exists. Loading and choosing share one row builder, so the rows differ only in which
 * one is checked.
 */
#include "modules/editor/priorityPreview/PriorityPreviewPresenter.h"

namespace {

kit::Color tint(PriorityType p)
{
    switch (p) {
    case PriorityType::low:
        return kit::Color::systemBlue();
    case PriorityType::medium:
        return kit::Color::systemOrange();
    case PriorityType::high:
        return kit::Color::systemRed();
    case PriorityType::none:
        // Leaves the switch for the fallback colour below, which thus serves both no priority and
        // an unlisted value.
        break;
    }
    return kit::Color::tertiaryLabel();
}

}  // namespace

std::vector<IconTitleCheckCellViewModel> PriorityPreviewPresenter::makeCellViewModels(
    const std::array<PriorityType, 4> &priorities, PriorityType selected)
{
    std::vector<IconTitleCheckCellViewModel> rows;
    // Keeps the order of the array, because the interactor reads a tapped row as an index into it.
    // With medium selected, only the medium row gets the check.
    for (PriorityType p : priorities)
        rows.push_back({QStringLiteral("square-small"), tint(p), title(p), p == selected});
    return rows;
}

void PriorityPreviewPresenter::presentLoadData(const std::array<PriorityType, 4> &priorities, PriorityType selected)
{
    if (auto v = view.lock())
        v->displayLoadData(makeCellViewModels(priorities, selected));
}

void PriorityPreviewPresenter::presentSelectPriority(const std::array<PriorityType, 4> &priorities, PriorityType selected)
{
    if (auto v = view.lock())
        v->displaySelectPriority(makeCellViewModels(priorities, selected), selected);
}
