#pragma once

#include <QString>

#include <optional>

// What a list update writes: the fields given, each left as it is where none is given.
// Callers name what they change: updateList(listId, {.name = name}).
struct ListChanges {
    std::optional<QString> name{};
    std::optional<QString> color{};
    std::optional<QString> icon{};
    std::optional<bool> isHideCompletedTasks{};
    std::optional<bool> showOverdueTasks{};
};
