#pragma once

#include <QString>

#include <optional>

struct ChangeTitleCellViewModel {
    QString title;                // the caption
    QString text;                 // the current name
    std::optional<QString> icon;  // carried for the owner; the cell does not show it
};
