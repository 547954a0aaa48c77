#pragma once

#include "modules/editor/customRepeat/ICustomRepeatPresenter.h"
#include "modules/editor/customRepeat/ICustomRepeatViewController.h"

#include <memory>

class CustomRepeatPresenter final : public ICustomRepeatPresenter {
public:
    explicit CustomRepeatPresenter(std::weak_ptr<ICustomRepeatViewController> view) : view(std::move(view)) {}

    void presentLoadData(const CustomRepeatDTO::LoadData::Response &response) override;
    void presentLoadFrequency(const CustomRepeatDTO::LoadFrequency::Response &response) override;
    void presentLoadInterval(const CustomRepeatDTO::LoadInterval::Response &response) override;
    void presentUpdate(FrequencyPeriod frequency, std::int64_t interval, const std::optional<QList<int>> &weekdays) override;
    void presentCollapseFrequencyPicker(const CustomRepeatGroups &groups) override;
    void presentCollapseIntervalPicker(const CustomRepeatGroups &groups) override;

    enum class Load { data, frequency, interval, update };
    static CustomRepeatGroups makeGroups(const CustomRepeatDTO::Response &response, Load load);
    // The rule in words as the info row shows it.
    static QString infoText(FrequencyPeriod frequency, std::int64_t interval, const std::optional<QList<int>> &weekdays);

    std::weak_ptr<ICustomRepeatViewController> view;
};
