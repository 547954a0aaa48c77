/*
 * Lets the interactor ask for the settings rows without knowing how they are built.
 */
#pragma once

class ISettingsPresenter {
public:
    virtual ~ISettingsPresenter() = default;
    virtual void presentData() = 0;
};
