#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct PickerCellViewModel {
    QStringList items;                    // the wheel's rows, top to bottom
    std::optional<QString> selectedItem;  // the row to show as chosen
    QString title;                        // what the wheel sets, said before its value
};
