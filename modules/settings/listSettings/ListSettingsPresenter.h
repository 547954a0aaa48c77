#pragma once

#include "modules/settings/listSettings/IListSettingsPresenter.h"
#include "modules/settings/listSettings/IListSettingsViewController.h"

#include <memory>

// The rows: name (user lists), icon heading and icons, colour heading and swatches, sort,
// and the two switches (not for Today).
class ListSettingsPresenter final : public IListSettingsPresenter {
public:
    explicit ListSettingsPresenter(std::weak_ptr<IListSettingsViewController> view) : view(std::move(view)) {}

    void presentData(const ListSettingsDTO::LoadData::Response &response) override;
    void presentPrepareOpenMore(const ListSettingsDTO::PrepareOpenMore::Response &response) override;
    void presentRemoveList() override;

    static std::vector<IListSettingsViewController::ListSettingsGroup> makeGroups(const ListSettingsDTO::LoadData::Response &response);

    std::weak_ptr<IListSettingsViewController> view;
};
