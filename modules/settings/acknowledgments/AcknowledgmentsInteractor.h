#pragma once

#include "modules/settings/acknowledgments/IAcknowledgmentsInteractor.h"
#include "modules/settings/acknowledgments/IAcknowledgmentsPresenter.h"
#include "shell/core/tracking/IAcknowledgmentsTrackingService.h"

#include <memory>

class AcknowledgmentsInteractor final : public IAcknowledgmentsInteractor {
public:
    AcknowledgmentsInteractor(std::shared_ptr<IAcknowledgmentsPresenter> presenter,
                              std::shared_ptr<IAcknowledgmentsTrackingService> tracking)
        : presenter(std::move(presenter)), acknowledgmentsTrackingService(std::move(tracking)) {}

    void loadData() override;
    void trackScreenShown(const QString &screenClass) override { acknowledgmentsTrackingService->trackScreenShown(screenClass); }

    // What the program ships with and under which licence, one entry a line with an empty
    // line between entries. The same in every language.
    static QString credits();

    std::shared_ptr<IAcknowledgmentsPresenter> presenter;
    std::shared_ptr<IAcknowledgmentsTrackingService> acknowledgmentsTrackingService;
};
