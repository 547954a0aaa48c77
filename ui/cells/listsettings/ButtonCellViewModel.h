#pragma once

#include <QString>

/* Holds the caption and the kind of action, which decides the caption's colour. */
struct ButtonCellViewModel {
    enum class ButtonType { remove };

    QString title;
    ButtonType type = ButtonType::remove;
};
