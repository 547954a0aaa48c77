#pragma once

#include "modules/editor/listPreview/ListPreviewDTO.h"

#include <QString>

class IListPreviewInteractor {
public:
    virtual ~IListPreviewInteractor() = default;
    virtual void loadData() = 0;
    virtual void selectList(const ListPreviewDTO::SelectList::Request &request) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
