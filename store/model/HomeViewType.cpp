#include "store/model/HomeViewType.h"

#include "platform/foundation/Strings.h"

QString rawValue(HomeViewType t)
{
    return t == HomeViewType::grid ? QStringLiteral("grid") : QStringLiteral("row");
}

std::optional<HomeViewType> homeViewTypeFromRawValue(const QString &raw)
{
    if (raw == QLatin1String("row"))
        return HomeViewType::row;
    if (raw == QLatin1String("grid"))
        return HomeViewType::grid;
    return std::nullopt;
}

const std::array<HomeViewType, 2> &allHomeViewTypes()
{
    static constexpr std::array<HomeViewType, 2> all{HomeViewType::row, HomeViewType::grid};
    return all;
}

QString titleKey(HomeViewType t)
{
    // The row layout is titled as a list.
    return t == HomeViewType::grid ? QStringLiteral("kSettingsHomeViewGrid") : QStringLiteral("kSettingsHomeViewList");
}

QString title(HomeViewType t)
{
    return foundation::localized(titleKey(t));
}
