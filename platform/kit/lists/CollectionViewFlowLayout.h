#pragma once

#include "platform/kit/lists/CollectionViewLayout.h"
#include "platform/kit/views/EdgeInsets.h"

#include <QSizeF>

namespace kit {

// Items in lines, left to right, wrapping when a line is full; each line as tall as its
// tallest item, the others centred in it. A section is its header, its inset lines of
// items and its footer, one under the other. With a number of columns the item width
// follows from the width instead of the item size.
class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    QSizeF itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    QSizeF headerReferenceSize{0, 0};
    QSizeF footerReferenceSize{0, 0};
    int numberOfColumns = 0;  // 0: as many as the item size allows

    void prepare() override;
};

}  // namespace kit
