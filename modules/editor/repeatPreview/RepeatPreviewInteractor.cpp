/*
 * Turns the user's choices into changes of the shared state and reports each result through the
 * presenter. Choosing a preset, taking over a rule from the custom editor and changing the date
 * write to the state first and present afterwards. A stored rule survives the choice of a preset,
 * so the custom editor can later start from its interval and weekdays.
 */
#include "modules/editor/repeatPreview/RepeatPreviewInteractor.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Fatal.h"
#include "store/dates/AppCalendar.h"
#include "store/dates/RepeatPeriod.h"

namespace {

// The presenter and the view controller compare against the same literals, so a renamed key has to
// change there too.
const QString hourlyKey = QStringLiteral("kHourly");
const QString customKey = QStringLiteral("kRepeatCustom");

}  // namespace

void RepeatPreviewInteractor::loadData()
{
    presenter->presentLoadData({repeatPeriodAllKeys(), state->repeatPeriod, state->repeatRuleModel, state->reminderDate});
}

void RepeatPreviewInteractor::trackScreenShown(const QString &screenClass)
{
    if (repeatPreviewTrackingService)
        repeatPreviewTrackingService->trackScreenShown(screenClass);
}

void RepeatPreviewInteractor::selectPeriod(int row)
{
    const QStringList keys = repeatPeriodAllKeys();
    if (row < 0 || row >= keys.size())
        foundation::fatalError(QStringLiteral("Repeat period row out of range"));
    const QString key = keys.at(row);
    state->repeatPeriod = key;
    // An hourly repetition needs a starting moment, so a missing date becomes the current time; an
    // existing date is kept.
    if (key == hourlyKey && !state->reminderDate)
        state->reminderDate = dispatch::now();
    presenter->presentSelectPeriod({keys, key, state->reminderDate});
    // With the hourly preset the sheet stays open, because its row now offers the date for
    // editing.
    if (key != hourlyKey)
        presenter->presentClose();
}

void RepeatPreviewInteractor::selectCustomPeriod(const RepeatRuleModel &rule)
{
    // Stored even when the rule turns out to equal a preset, since prepareOpenCustomPeriod() reads
    // it later.
    state->repeatRuleModel = rule;
    // A weekly rule is the weekly preset only on the weekday the task is due.
    if (const auto key = rule.presetKey(state->reminderDate)) {
        state->repeatPeriod = *key;
        presenter->presentSelectPeriod({repeatPeriodAllKeys(), *key, state->reminderDate});
        return;
    }
    state->repeatPeriod = customKey;
    presenter->presentSelectCustomPeriod({repeatPeriodAllKeys(), customKey, rule, state->reminderDate});
}

void RepeatPreviewInteractor::updateReminderDate(const RepeatPreviewDTO::UpdateReminderDate::Request &request)
{
    state->reminderDate = request.reminderDate;
    presenter->presentUpdateReminderDate({state->repeatPeriod, state->repeatRuleModel, request.reminderDate});
}

void RepeatPreviewInteractor::prepareOpenCustomPeriod()
{
    std::optional<RepeatRuleModel> rule;
    if (state->repeatPeriod == customKey) {
        rule = state->repeatRuleModel;
    } else {
        std::optional<QList<int>> weekdays;
        if (state->repeatRuleModel && state->repeatRuleModel->weekdays)
            weekdays = state->repeatRuleModel->weekdays;
        else
            weekdays = QList<int>{AppCalendar::current().weekday(state->reminderDate.value_or(dispatch::now()))};
        const bool ruleIsMissing = !state->repeatRuleModel;
        const std::optional<std::int64_t> interval =
            ruleIsMissing ? std::nullopt : std::optional<std::int64_t>(state->repeatRuleModel->interval);
        rule = RepeatRuleModel::fromPresetKey(state->repeatPeriod, interval, weekdays);
        // Without a rule for the preset key, the editor gets the stored rule, which may itself be
        // missing.
        if (!rule)
            rule = state->repeatRuleModel;
    }
    presenter->presentPrepareOpenCustomPeriod({rule, state->reminderDate});
}
