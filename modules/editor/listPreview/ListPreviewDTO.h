/*
 * Values that travel between the interactor, presenter and view controller of the list picker.
 * Loading and selecting share one Response, so the same row-building code serves both.
 */
#pragma once

#include "store/model/CommonListSettings.h"
#include "ui/cells/picker/ListPreviewCellViewModel.h"

#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

class List;

namespace ListPreviewDTO {

struct LoadData {
    struct Response {
        std::vector<std::shared_ptr<List>> allLists;
        std::shared_ptr<List> selectedList;   // none checks the Inbox
        std::optional<CommonListSettings> inboxSettings;
    };
};
struct SelectList {
    struct Request {
        std::optional<QUuid> selectedListId;   // none: the Inbox row
    };
    using Response = LoadData::Response;
    struct ViewModel {
        std::vector<ListPreviewCellViewModel> viewModels;
        // Passed on to the delegate as the answer; empty when the Inbox was chosen.
        std::optional<QUuid> selectedListId;
    };
};

}  // namespace ListPreviewDTO
