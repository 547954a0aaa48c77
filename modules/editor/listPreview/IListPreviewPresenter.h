#pragma once

#include "modules/editor/listPreview/ListPreviewDTO.h"

class IListPreviewPresenter {
public:
    virtual ~IListPreviewPresenter() = default;
    virtual void presentLoadData(const ListPreviewDTO::LoadData::Response &response) = 0;
    virtual void presentSelectList(const ListPreviewDTO::SelectList::Response &response) = 0;
};
