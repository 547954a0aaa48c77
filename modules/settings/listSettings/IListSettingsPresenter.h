#pragma once

#include "modules/settings/listSettings/ListSettingsDTO.h"

class IListSettingsPresenter {
public:
    virtual ~IListSettingsPresenter() = default;
    virtual void presentData(const ListSettingsDTO::LoadData::Response &response) = 0;
    virtual void presentPrepareOpenMore(const ListSettingsDTO::PrepareOpenMore::Response &response) = 0;
    virtual void presentRemoveList() = 0;
};
