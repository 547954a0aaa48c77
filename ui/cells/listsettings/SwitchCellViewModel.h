#pragma once

#include <QString>

#include <optional>

struct SwitchCellViewModel {
    QString title;
    bool isOn = false;
    std::optional<QString> tintColor;  // colour asset for the switch's on state
};
