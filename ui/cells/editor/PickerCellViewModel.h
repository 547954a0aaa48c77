#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct PickerCellViewModel {
    QStringList items;                    // the wheel's rows, top to bottom
    std::optional<QString> selectedItem;  // the row to show as chosen
    QString title;                        // what the wheel sets, said before its value
    // What a screen reader says for a row whose text says too little ("2" of an interval:
    // "2 weeks"); none: the row's text.
    std::function<QString(const QString &item)> spokenItem;
};
