#include "store/model/TasksCountText.h"

#include "platform/foundation/Strings.h"

std::optional<QString> tasksCountText(std::int64_t count)
{
    if (count < 1)
        return std::nullopt;
    return QString::number(count) + QLatin1Char(' ') + foundation::localizedPlural(QStringLiteral("tasks count"), count);
}
