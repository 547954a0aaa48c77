#pragma once

#include <QString>

#include <optional>

// A settings row with a switch; `tintColor` names the colour asset of the on state.
struct SwitchSettingsCellViewModel {
    QString title;
    bool isOn = false;
    std::optional<QString> tintColor;
};
