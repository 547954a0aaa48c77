#include "ui/InterfaceKitNibs.h"

#include "ui/cells/listsettings/ListSettingsCellNibs.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/ButtonsHeaderView.h"
#include "ui/views/EditingNavigationBarView.h"
#include "ui/views/IllustrationView.h"
#include "ui/views/ListHeaderView.h"
#include "ui/views/NavigationBarView.h"
#include "ui/views/TitleView.h"
#include "ui/views/UndoView.h"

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
    registerListSettingsCellNibs();
}
