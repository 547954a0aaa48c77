/*
 * Registers the nib factories of four settings rows and the theme tile in one call.
 */
#include "ui/cells/settings/SettingsCellNibs.h"

#include "ui/cells/settings/RadioCell.h"
#include "ui/cells/settings/SettingsCell.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/cells/settings/ThemeItemView.h"

void registerSettingsCellNibs()
{
    SettingsCell::registerNib();
    SwitchSettingsCell::registerNib();
    RadioCell::registerNib();
    ThemeCell::registerNib();
    // ThemeCell loads these tiles while it is being bound, so they need their own registration.
    ThemeItemView::registerNib();
}
