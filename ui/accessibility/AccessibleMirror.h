#pragma once

#include "ui/accessibility/AccessibleProperty.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The stored properties of one object, class by class: the class's unqualified name, its
// own properties in declaration order, and the same for the superclass's part (if the
// superclass declares a table).
struct AccessibleMirror {
    AccessibleMirror(QString className, std::vector<AccessibleProperty> properties,
                     std::optional<AccessibleMirror> superclassMirror = std::nullopt)
        : className(std::move(className)), properties(std::move(properties))
    {
        if (superclassMirror)
            superclass = std::make_shared<const AccessibleMirror>(std::move(*superclassMirror));
    }

    QString className;
    std::vector<AccessibleProperty> properties;
    std::shared_ptr<const AccessibleMirror> superclass;
};
