#pragma once

#include "modules/editor/customRepeat/CustomRepeatState.h"
#include "modules/editor/customRepeat/ICustomRepeatInteractor.h"
#include "modules/editor/customRepeat/ICustomRepeatPresenter.h"

#include <memory>

class CustomRepeatInteractor final : public ICustomRepeatInteractor {
public:
    CustomRepeatInteractor(std::shared_ptr<CustomRepeatState> state, std::shared_ptr<ICustomRepeatPresenter> presenter)
        : state(std::move(state)), presenter(std::move(presenter))
    {
    }
    void loadData() override { presenter->presentLoadData(response()); }
    void loadFrequency() override { presenter->presentLoadFrequency(response()); }
    void loadInterval() override { presenter->presentLoadInterval(response()); }
    void selectFrequency(int row) override;
    void selectInterval(int row) override;
    void toggleWeekday(int weekday) override;
    void collapseFrequencyPicker(const CustomRepeatGroups &groups) override { presenter->presentCollapseFrequencyPicker(groups); }
    void collapseIntervalPicker(const CustomRepeatGroups &groups) override { presenter->presentCollapseIntervalPicker(groups); }

    std::shared_ptr<CustomRepeatState> state;
    std::shared_ptr<ICustomRepeatPresenter> presenter;

private:
    CustomRepeatDTO::Response response() const;
    std::optional<QList<int>> weekdaysOfRule() const;
};
