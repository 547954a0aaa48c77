#pragma once

#include "platform/kit/lists/CollectionViewLayout.h"
#include "platform/kit/views/EdgeInsets.h"

namespace kit {

// One item per line across the whole width, like table rows.
class CollectionViewListLayout : public CollectionViewLayout {
public:
    double itemHeight = 44;
    double spacing = 0;
    EdgeInsets sectionInset;
    double headerHeight = 0;
    double footerHeight = 0;

    void prepare() override;
};

}  // namespace kit
