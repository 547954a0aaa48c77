/*
 * Converts a stored sort number to the enum and looks up its localized name by key. SortModel adds
 * the direction to the same key stems.
 */
#include "store/model/SortType.h"

#include "platform/foundation/Strings.h"

std::optional<SortType> sortTypeFromRawValue(std::int64_t raw)
{
    // An unknown number such as 5 gives nothing, which the records' sortType() replaces with
    // manual.
    if (raw < 0 || raw > 4)
        return std::nullopt;
    return static_cast<SortType>(raw);
}

const std::array<SortType, 5> &allSortTypes()
{
    // Static, so the reference handed out outlives the call.
    static constexpr std::array<SortType, 5> all{SortType::manual, SortType::dueDate, SortType::creationDate,
                                                 SortType::title, SortType::priority};
    return all;
}

QString titleKey(SortType s)
{
    switch (s) {
    case SortType::manual: return QStringLiteral("kListSettingsSortManual");
    case SortType::dueDate: return QStringLiteral("kListSettingsSortDueDate");
    case SortType::creationDate: return QStringLiteral("kListSettingsSortCreationDate");
    case SortType::title: return QStringLiteral("kListSettingsSortTitle");
    case SortType::priority: return QStringLiteral("kListSettingsSortPriority");
    }
    // Covers a value outside the enumerators.
    return {};
}

QString title(SortType s)
{
    return foundation::localized(titleKey(s));
}
