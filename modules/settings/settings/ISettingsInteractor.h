/*
 * Interface through which a settings screen asks for its data and reports screen views, row clicks
 * and mail results.
 */
#pragma once

#include "modules/settings/settings/SettingsViewModel.h"

#include <QString>

class ISettingsInteractor {
public:
    virtual ~ISettingsInteractor() = default;
    virtual void loadData() = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
    virtual void trackRowClick(const SettingsViewModel &row) = 0;
    virtual void trackMailResult(int result) = 0;
};
