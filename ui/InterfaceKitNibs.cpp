/*
 * Gathers the nib registrations behind one call: eight views register themselves, then five groups
 * of cells register through their own functions.
 */
#include "ui/InterfaceKitNibs.h"

#include "ui/cells/editor/EditorCellNibs.h"
#include "ui/cells/home/HomeCellNibs.h"
#include "ui/cells/listsettings/ListSettingsCellNibs.h"
#include "ui/cells/picker/PickerCellNibs.h"
#include "ui/cells/settings/SettingsCellNibs.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/ButtonsHeaderView.h"
#include "ui/views/EditingNavigationBarView.h"
#include "ui/views/IllustrationView.h"
#include "ui/views/ListHeaderView.h"
#include "ui/views/NavigationBarView.h"
#include "ui/views/TitleView.h"
#include "ui/views/UndoView.h"

// Keeps no flag of its own, so a repeated call runs every registration again; the test fixtures do
// this before each test.
void registerInterfaceKitNibs()
{
    CheckCell::registerNib();
    NavigationBarView::registerNib();
    EditingNavigationBarView::registerNib();
    TitleView::registerNib();
    ButtonsHeaderView::registerNib();
    UndoView::registerNib();
    IllustrationView::registerNib();
    ListHeaderView::registerNib();
    registerHomeCellNibs();
    registerPickerCellNibs();
    registerEditorCellNibs();
    registerListSettingsCellNibs();
    registerSettingsCellNibs();
}
