#pragma once

#include <QString>

#include <optional>

// What a home entry and a list header show: colour, icon, title and the count text.
struct HomeCellViewModel {
    std::optional<QString> color;
    std::optional<QString> icon;
    std::optional<QString> title;
    std::optional<QString> tasksTitle;

    friend bool operator==(const HomeCellViewModel &, const HomeCellViewModel &) = default;
};
