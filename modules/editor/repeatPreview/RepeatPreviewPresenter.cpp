/*
 * Turns the interactor's responses into table rows, description text and calls on the view.
 * Responses with a period list are rebuilt into a full set of rows each time, while date changes
 * and the opening of the custom editor pass through unchanged. The view is held weakly because it
 * owns the interactor, which in turn owns this presenter; once the view is gone, the calls do
 * nothing.
 */
#include "modules/editor/repeatPreview/RepeatPreviewPresenter.h"

#include "platform/foundation/Strings.h"
#include "store/dates/FrequencyPeriod.h"

namespace {

const QString hourlyKey = QStringLiteral("kHourly");
const QString customKey = QStringLiteral("kRepeatCustom");

// Picks the plural text for a frequency from 0 (hours) to 4 (years); other values give back the
// caller's fallback key.
QString formatKey(std::int64_t frequency, const QString &unknown)
{
    switch (frequency) {
    case 0: return QStringLiteral("repeat hours count");
    case 1: return QStringLiteral("repeat days count");
    case 2: return QStringLiteral("repeat weeks count");
    case 3: return QStringLiteral("repeat months count");
    case 4: return QStringLiteral("repeat years count");
    default: return unknown;
    }
}

}  // namespace

// Keeps the order of the periods, which the view controller relies on when it turns a tapped row
// back into an index.
std::vector<RepeatPreviewCellViewModel> RepeatPreviewPresenter::makeRows(const QStringList &periods, const QString &current,
                                                                         const std::optional<foundation::Date> &reminderDate)
{
    std::vector<RepeatPreviewCellViewModel> rows;
    for (const QString &key : periods) {
        RepeatPreviewCellViewModel row;
        row.title = foundation::localized(key);
        row.isChecked = key == current;
        row.isChevron = key == customKey;
        row.reminderDate = reminderDate;
        // Only the hourly row can edit the date, and only while it is the chosen one; for example,
        // with "kNever" as the current period no row has its date enabled.
        row.isDateEnabled = row.isChecked && key == hourlyKey;
        rows.push_back(row);
    }
    return rows;
}

// Frequency 1 with interval 3 looks up "repeat days count" for the number 3; without weekdays the
// text ends there.
QString RepeatPreviewPresenter::ruleText(const RepeatRuleModel &rule, const QString &unknownFormatKey,
                                         const AppCalendar &calendar)
{
    const QString key = formatKey(rule.frequency, unknownFormatKey);
    QString text = key.isEmpty() ? QString() : foundation::localizedPlural(key, rule.interval);
    // Nothing is inserted between the two parts, so any space or comma there has to come from the
    // localized text.
    if (rule.weekdays)
        text += foundation::localized(QStringLiteral("kEveryWeekdaysOn"))
                + calendar.selectedWeekdaySymbols(*rule.weekdays).join(QStringLiteral(", "));
    return text;
}

std::optional<QString> RepeatPreviewPresenter::ruleDescription(const std::optional<RepeatRuleModel> &rule,
                                                               const std::optional<foundation::Date> &dueDate,
                                                               const AppCalendar &calendar)
{
    // The due date matters here: a weekly rule for one weekday counts as the preset when the task
    // is due on that day and gets no text, but is described when the task is due on another.
    if (!rule || rule->presetKey(dueDate, calendar))
        return std::nullopt;
    return ruleText(*rule, QString(), calendar);
}

namespace {

// Keeps a missing text as a missing row instead of an empty one.
std::optional<InfoCellViewModel> info(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return InfoCellViewModel{*text};
}

}  // namespace

void RepeatPreviewPresenter::presentLoadData(const RepeatPreviewDTO::LoadData::Response &r)
{
    if (auto v = view.lock())
        v->displayLoadData(makeRows(r.allPeriods, r.repeatPeriod, r.reminderDate),
                           info(ruleDescription(r.repeatRuleModel, r.reminderDate)));
}

void RepeatPreviewPresenter::presentSelectPeriod(const RepeatPreviewDTO::SelectPeriod::Response &r)
{
    // The description is nullopt because a preset's title already says everything.
    if (auto v = view.lock())
        v->displaySelectPeriod({makeRows(r.allPeriods, r.repeatPeriod, r.reminderDate), r.repeatPeriod, std::nullopt,
                                r.reminderDate});
}

void RepeatPreviewPresenter::presentSelectCustomPeriod(const RepeatPreviewDTO::SelectCustomPeriod::Response &r)
{
    if (auto v = view.lock())
        v->displaySelectCustomPeriod({makeRows(r.allPeriods, r.repeatPeriod, r.reminderDate), r.repeatPeriod,
                                      r.repeatRuleModel, info(ruleDescription(r.repeatRuleModel, r.reminderDate)),
                                      r.reminderDate});
}

void RepeatPreviewPresenter::presentUpdateReminderDate(const RepeatPreviewDTO::UpdateReminderDate::Response &r)
{
    if (auto v = view.lock())
        v->displayUpdateReminderDate(r);
}

void RepeatPreviewPresenter::presentPrepareOpenCustomPeriod(const RepeatPreviewDTO::PrepareOpenCustomPeriod::Response &r)
{
    if (auto v = view.lock())
        v->displayPrepareOpenCustomPeriod(r);
}

void RepeatPreviewPresenter::presentClose()
{
    // Only starts the closing; the view decides on the delay.
    if (auto v = view.lock())
        v->closeAfterDelay();
}
