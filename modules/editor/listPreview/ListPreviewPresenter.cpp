/*
 * Turns lists and Inbox settings into table rows and sends them to the view, if it still exists.
 * Both present methods build the rows afresh through makeRows, so a choice moves the check mark by
 * replacing all rows.
 */
#include "modules/editor/listPreview/ListPreviewPresenter.h"

#include "platform/foundation/Strings.h"
#include "store/model/List.h"

std::vector<ListPreviewCellViewModel> ListPreviewPresenter::makeRows(const ListPreviewDTO::LoadData::Response &response)
{
    const std::optional<QUuid> selectedId =
        response.selectedList ? std::optional<QUuid>(response.selectedList->listId()) : std::nullopt;
    std::vector<ListPreviewCellViewModel> rows;
    ListPreviewCellViewModel inbox;
    // Without settings the Inbox row keeps the default icon and colour of its view model.
    if (response.inboxSettings) {
        inbox.icon = response.inboxSettings->icon;
        inbox.color = response.inboxSettings->color;
    }
    inbox.title = foundation::localized(QStringLiteral("kInbox"));
    // No selection and a null id both count as the Inbox.
    inbox.isChecked = !selectedId || selectedId->isNull();
    rows.push_back(inbox);
    for (const auto &list : response.allLists) {
        ListPreviewCellViewModel row;
        row.listId = list->listId();
        row.icon = list->icon();
        row.color = list->color();
        row.title = list->name().value_or(QString());
        // An actual id never equals an empty optional, so with no selection no list is checked.
        // With lists A, B, C and B selected, four rows result and index 2 is checked.
        row.isChecked = row.listId == selectedId;
        rows.push_back(row);
    }
    return rows;
}

void ListPreviewPresenter::presentLoadData(const ListPreviewDTO::LoadData::Response &response)
{
    if (auto v = view.lock())
        v->displayLoadData(makeRows(response));
}

void ListPreviewPresenter::presentSelectList(const ListPreviewDTO::SelectList::Response &response)
{
    // Checked first, so no rows are built for a screen that is gone.
    auto v = view.lock();
    if (!v)
        return;
    const std::optional<QUuid> selectedId =
        response.selectedList ? std::optional<QUuid>(response.selectedList->listId()) : std::nullopt;
    v->displaySelectList({makeRows(response), selectedId});
}
