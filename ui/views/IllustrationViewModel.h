#pragma once

#include <QString>

#include <optional>

// What an empty-state view shows.
struct IllustrationViewModel {
    QString imageName;
    QString title;
    QString subtitle;
    std::optional<QString> buttonTitle;
};
