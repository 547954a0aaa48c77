/*
 * Gathers the registerNib() calls of the editor cells behind one function, so a screen does not
 * have to know each cell class.
 */
#include "ui/cells/editor/EditorCellNibs.h"

#include "ui/cells/editor/CustomRepeatCell.h"
#include "ui/cells/editor/DatePickerCell.h"
#include "ui/cells/editor/InfoCell.h"
#include "ui/cells/editor/PickerCell.h"
#include "ui/cells/editor/RepeatPreviewCell.h"

void registerEditorCellNibs()
{
    DatePickerCell::registerNib();
    PickerCell::registerNib();
    InfoCell::registerNib();
    RepeatPreviewCell::registerNib();
    CustomRepeatCell::registerNib();
}
