/*
 * Joins the settings area's store dependency and its two services with the keyed container.
 */
#pragma once

#include "shell/core/container/DIContainable.h"
#include "shell/core/container/SettingsDependencies.h"
#include "shell/core/container/SettingsServices.h"

class SettingsDIContainer : public virtual DIContainable, public SettingsDependencies, public SettingsServices {
public:
    ~SettingsDIContainer() override = default;
};
