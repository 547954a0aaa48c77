#pragma once

#include "platform/kit/lists/IndexPath.h"

#include <QRectF>
#include <QString>

namespace kit {

// Where one cell or supplementary view of a collection view goes (content coordinates).
struct CollectionViewLayoutAttributes {
    enum class Category { cell = 0, supplementaryView = 1 };
    Category category = Category::cell;
    QString elementKind;  // supplementary views only
    IndexPath indexPath;
    QRectF frame;
};

}  // namespace kit
