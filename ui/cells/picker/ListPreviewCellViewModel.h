#pragma once

#include <QString>
#include <QUuid>

#include <optional>

struct ListPreviewCellViewModel {
    std::optional<QUuid> listId;   // absent for the Inbox row; the picker reports it, the cell never shows it
    std::optional<QString> icon;   // icon image name
    std::optional<QString> color;  // colour-asset name
    QString title;
    bool isChecked = false;
};
