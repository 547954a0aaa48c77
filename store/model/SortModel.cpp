/*
 * Supplies the default sort order and the localized text for a sort's direction, built from a key
 * stem plus a suffix.
 */
#include "store/model/SortModel.h"

#include "platform/foundation/Strings.h"

const SortModel &SortModel::defaultModel()
{
    static const SortModel model{SortType::manual, true};
    return model;
}

std::optional<QString> SortModel::titleKey() const
{
    QString stem;
    switch (sortType) {
    // Returns before the suffix is added, as manual order has no direction; title() passes the
    // absence on.
    case SortType::manual: return std::nullopt;
    case SortType::dueDate: stem = QStringLiteral("kListSettingsSortDueDate"); break;
    case SortType::creationDate: stem = QStringLiteral("kListSettingsSortCreationDate"); break;
    case SortType::title: stem = QStringLiteral("kListSettingsSortTitle"); break;
    case SortType::priority: stem = QStringLiteral("kListSettingsSortPriority"); break;
    }
    // dueDate with ascending false gives "kListSettingsSortDueDateDescending".
    return stem + (ascending ? QStringLiteral("Ascending") : QStringLiteral("Descending"));
}

std::optional<QString> SortModel::title() const
{
    const auto key = titleKey();
    if (!key)
        return std::nullopt;
    return foundation::localized(*key);
}
