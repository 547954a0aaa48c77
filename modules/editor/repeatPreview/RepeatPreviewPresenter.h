#pragma once

#include "modules/editor/repeatPreview/IRepeatPreviewPresenter.h"
#include "modules/editor/repeatPreview/IRepeatPreviewViewController.h"
#include "store/dates/AppCalendar.h"

#include <memory>

class RepeatPreviewPresenter final : public IRepeatPreviewPresenter {
public:
    explicit RepeatPreviewPresenter(std::weak_ptr<IRepeatPreviewViewController> view) : view(std::move(view)) {}

    void presentLoadData(const RepeatPreviewDTO::LoadData::Response &response) override;
    void presentSelectPeriod(const RepeatPreviewDTO::SelectPeriod::Response &response) override;
    void presentSelectCustomPeriod(const RepeatPreviewDTO::SelectCustomPeriod::Response &response) override;
    void presentUpdateReminderDate(const RepeatPreviewDTO::UpdateReminderDate::Response &response) override;
    void presentPrepareOpenCustomPeriod(const RepeatPreviewDTO::PrepareOpenCustomPeriod::Response &response) override;
    void presentClose() override;

    static std::vector<RepeatPreviewCellViewModel> makeRows(const QStringList &periods, const QString &current,
                                                            const std::optional<foundation::Date> &reminderDate);
    // The text under the rows: none without a rule or for a rule that equals a preset.
    static std::optional<QString> ruleDescription(const std::optional<RepeatRuleModel> &rule,
                                                  const std::optional<foundation::Date> &dueDate,
                                                  const AppCalendar &calendar = AppCalendar::current());
    // The rule in words ("Every 2 weeks on Monday, Wednesday"), for any rule. An unknown
    // frequency gives `unknownFormatKey`'s text, or nothing before the weekdays when empty.
    static QString ruleText(const RepeatRuleModel &rule, const QString &unknownFormatKey = QString(),
                            const AppCalendar &calendar = AppCalendar::current());

    std::weak_ptr<IRepeatPreviewViewController> view;
};
