#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace moduletest {

// What a test task starts with; every field the screens read.
struct TaskFields {
    QString name = QStringLiteral("Task");
    std::optional<QString> note{};
    qint16 priority = 0;
    std::optional<foundation::Date> due{};
    std::optional<foundation::Date> reminder{};
    std::optional<QString> period{};
    std::optional<RepeatRuleModel> rule{};
    std::optional<QUuid> listId{};
    bool isDone = false;
    std::optional<foundation::Date> displayOrder{};   // default: now
};

}  // namespace moduletest
