#include "modules/editor/customRepeat/CustomRepeatPresenter.h"

#include "modules/editor/repeatPreview/RepeatPreviewPresenter.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Strings.h"
#include "store/dates/AppCalendar.h"

namespace {

QString frequencyKey(FrequencyPeriod f)
{
    switch (f) {
    case FrequencyPeriod::hourly: return QStringLiteral("kFrequencyHourly");
    case FrequencyPeriod::daily: return QStringLiteral("kFrequencyDaily");
    case FrequencyPeriod::weekly: return QStringLiteral("kFrequencyWeekly");
    case FrequencyPeriod::monthly: return QStringLiteral("kFrequencyMonthly");
    case FrequencyPeriod::yearly: return QStringLiteral("kFrequencyYearly");
    }
    return QString();
}

QString unitKey(FrequencyPeriod f)
{
    switch (f) {
    case FrequencyPeriod::hourly: return QStringLiteral("hours count");
    case FrequencyPeriod::daily: return QStringLiteral("days count");
    case FrequencyPeriod::weekly: return QStringLiteral("weeks count");
    case FrequencyPeriod::monthly: return QStringLiteral("months count");
    case FrequencyPeriod::yearly: return QStringLiteral("years count");
    }
    return QString();
}

using Section = CustomRepeat::Section;
using Rows = Group<Section, CustomRepeatViewModel>;

Rows group(Section section, std::vector<CustomRepeatViewModel::Value> values)
{
    Rows g{section, {}};
    for (auto &v : values)
        g.items.emplace_back(CustomRepeatViewModel{std::move(v)});
    return g;
}

}  // namespace

QString CustomRepeatPresenter::infoText(FrequencyPeriod frequency, std::int64_t interval, const std::optional<QList<int>> &weekdays)
{
    return RepeatPreviewPresenter::ruleText({rawValue(frequency), interval, weekdays}, QStringLiteral("repeat days count"));
}

CustomRepeatGroups CustomRepeatPresenter::makeGroups(const CustomRepeatDTO::Response &r, Load load)
{
    CustomRepeatGroups groups;
    const QString interval = QString::number(r.selectedIntervalPeriod);
    groups.push_back(group(Section::frequency, {CustomRepeatCellViewModel{foundation::localized(QStringLiteral("kFrequency")),
                                                                          foundation::localized(frequencyKey(r.selectedFrequencyPeriod)),
                                                                          true}}));
    if (load == Load::frequency) {
        QStringList items;
        for (FrequencyPeriod f : allFrequencyPeriods())
            items << foundation::localized(frequencyKey(f));
        groups.push_back(
            group(Section::frequencyValues, {PickerCellViewModel{items,
                                                                 foundation::localized(frequencyKey(r.selectedFrequencyPeriod)),
                                                                 foundation::localized(QStringLiteral("kFrequency")),
                                                                 {}}}));
    }
    groups.push_back(group(Section::every,
                           {CustomRepeatCellViewModel{foundation::localized(QStringLiteral("kEvery")),
                                                      interval + QLatin1Char(' ')
                                                          + foundation::localizedPlural(unitKey(r.selectedFrequencyPeriod),
                                                                                        r.selectedIntervalPeriod),
                                                      false}}));
    if (load == Load::interval) {
        QStringList items;
        for (int i = 1; i <= 999; ++i)
            items << QString::number(i);
        // A reader hears what the number counts: "2 weeks", not "2".
        const QString unit = unitKey(r.selectedFrequencyPeriod);
        const auto spoken = [unit](const QString &item) {
            return item + QLatin1Char(' ') + foundation::localizedPlural(unit, item.toLongLong());
        };
        groups.push_back(group(Section::everyValues,
                               {PickerCellViewModel{items, interval, foundation::localized(QStringLiteral("kEvery")), spoken}}));
    }
    groups.push_back(group(Section::info, {InfoCellViewModel{infoText(r.selectedFrequencyPeriod, r.selectedIntervalPeriod,
                                                                      r.selectedWeekdays)}}));
    if (r.selectedFrequencyPeriod == FrequencyPeriod::weekly && r.selectedWeekdays) {
        std::vector<CustomRepeatViewModel::Value> rows;
        for (const auto &[number, symbol] : AppCalendar::current().orderedWeekdays()) {
            RepeatPreviewCellViewModel row;
            row.title = symbol;
            row.isChecked = r.selectedWeekdays->contains(number);
            row.index = number;
            row.isToggle = true;
            rows.push_back(row);
        }
        groups.push_back(group(Section::weekdays, std::move(rows)));
    }
    if (r.selectedFrequencyPeriod == FrequencyPeriod::hourly && load != Load::update) {
        if (load != Load::data || r.reminderDate)
            groups.push_back(group(Section::datePicker, {DatePickerCellViewModel{r.reminderDate.value_or(dispatch::now())}}));
    }
    return groups;
}

void CustomRepeatPresenter::presentLoadData(const CustomRepeatDTO::LoadData::Response &r)
{
    if (auto v = view.lock())
        v->displayGroups(makeGroups(r, Load::data), r.selectedFrequencyPeriod, r.selectedIntervalPeriod, r.selectedWeekdays);
}

void CustomRepeatPresenter::presentLoadFrequency(const CustomRepeatDTO::LoadFrequency::Response &r)
{
    if (auto v = view.lock())
        v->displayGroups(makeGroups(r, Load::frequency), r.selectedFrequencyPeriod, r.selectedIntervalPeriod, r.selectedWeekdays);
}

void CustomRepeatPresenter::presentLoadInterval(const CustomRepeatDTO::LoadInterval::Response &r)
{
    if (auto v = view.lock())
        v->displayGroups(makeGroups(r, Load::interval), r.selectedFrequencyPeriod, r.selectedIntervalPeriod, r.selectedWeekdays);
}

void CustomRepeatPresenter::presentUpdate(FrequencyPeriod frequency, std::int64_t interval, const std::optional<QList<int>> &weekdays)
{
    if (auto v = view.lock())
        v->displayUpdate(makeGroups({frequency, interval, weekdays, std::nullopt}, Load::update), frequency, interval, weekdays);
}

namespace {

CustomRepeatGroups without(CustomRepeatGroups groups, Section section)
{
    std::erase_if(groups, [section](const Rows &g) { return g.section == section; });
    return groups;
}

}  // namespace

void CustomRepeatPresenter::presentCollapseFrequencyPicker(const CustomRepeatGroups &groups)
{
    if (auto v = view.lock())
        v->displayCollapse(without(groups, Section::frequencyValues));
}

void CustomRepeatPresenter::presentCollapseIntervalPicker(const CustomRepeatGroups &groups)
{
    if (auto v = view.lock())
        v->displayCollapse(without(groups, Section::everyValues));
}
