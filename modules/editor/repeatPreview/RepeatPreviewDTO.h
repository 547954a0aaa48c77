/*
 * Carries the repeat picker's data between its layers: a Response goes from the interactor to the
 * presenter, a ViewModel from the presenter to the view controller. The structs are plain
 * aggregates that are filled by position with braces, so the order of their fields matters as much
 * as their types. An empty optional means no rule, no date or no description row.
 */
#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/RepeatRuleModel.h"
#include "ui/cells/editor/InfoCellViewModel.h"
#include "ui/cells/editor/RepeatPreviewCellViewModel.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace RepeatPreviewDTO {

// Has no ViewModel: the presenter hands the rows and the description to the view as two separate
// arguments.
struct LoadData {
    struct Response {
        QStringList allPeriods;
        QString repeatPeriod;
        std::optional<RepeatRuleModel> repeatRuleModel;
        std::optional<foundation::Date> reminderDate;
    };
};
struct SelectPeriod {
    struct Response {
        QStringList allPeriods;
        QString repeatPeriod;
        std::optional<foundation::Date> reminderDate;
    };
    struct ViewModel {
        std::vector<RepeatPreviewCellViewModel> viewModels;
        QString repeatPeriod;
        // The presenter sends nullopt here, which removes the description row once a preset is
        // chosen.
        std::optional<InfoCellViewModel> infoViewModel;
        std::optional<foundation::Date> reminderDate;
    };
};
struct SelectCustomPeriod {
    struct Response {
        QStringList allPeriods;
        QString repeatPeriod;
        RepeatRuleModel repeatRuleModel;
        std::optional<foundation::Date> reminderDate;
    };
    struct ViewModel {
        std::vector<RepeatPreviewCellViewModel> viewModels;
        QString repeatPeriod;
        RepeatRuleModel repeatRuleModel;
        std::optional<InfoCellViewModel> infoViewModel;
        std::optional<foundation::Date> reminderDate;
    };
};
struct UpdateReminderDate {
    struct Request {
        foundation::Date reminderDate;
    };
    struct Response {
        QString repeatPeriod;
        std::optional<RepeatRuleModel> repeatRuleModel;
        foundation::Date reminderDate;
    };
    using ViewModel = Response;
};
struct PrepareOpenCustomPeriod {
    struct Response {
        std::optional<RepeatRuleModel> repeatRuleModel;
        std::optional<foundation::Date> reminderDate;
    };
    using ViewModel = Response;
};

}  // namespace RepeatPreviewDTO
