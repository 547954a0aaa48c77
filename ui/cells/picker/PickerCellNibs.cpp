#include "ui/cells/picker/PickerCellNibs.h"

#include "ui/cells/picker/CircleCell.h"
#include "ui/cells/picker/IconCell.h"
#include "ui/cells/picker/IconTitleCheckCell.h"
#include "ui/cells/picker/ListPreviewCell.h"
#include "ui/cells/picker/SeparatorView.h"
#include "ui/cells/picker/TitleCheckCell.h"

void registerPickerCellNibs()
{
    TitleCheckCell::registerNib();
    IconTitleCheckCell::registerNib();
    ListPreviewCell::registerNib();
    CircleCell::registerNib();
    IconCell::registerNib();
    SeparatorView::registerNib();
}
