#pragma once

#include "store/model/PriorityType.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

class Task;

// What one task row shows, computed from a stored task and the screen's display switches.
// It owns its texts and holds no reference to the task.
struct CheckCellViewModel {
    struct ButtonUrl {
        QString title;
        QUrl url;
        friend bool operator==(const ButtonUrl &, const ButtonUrl &) = default;
    };

    QString title;
    std::optional<QString> listName;
    std::optional<QString> listColor;
    std::optional<QString> date;
    bool isChecked = false;
    std::vector<ButtonUrl> buttonUrls;
    bool isExpired = false;
    bool showRepeat = false;
    bool showOverdue = false;
    bool isLocalNotificationOn = false;
    bool isNotesExist = false;
    bool showListName = false;
    PriorityType priority = PriorityType::none;

    CheckCellViewModel() = default;
    // Reads the task (on the thread of its context) against now, the current calendar and
    // locale. `showOverdue` absent takes the setting of the task's list (true in the Inbox).
    CheckCellViewModel(const Task &task, bool showListName, bool showDate, std::optional<bool> showOverdue);

    friend bool operator==(const CheckCellViewModel &, const CheckCellViewModel &) = default;
};
