/*
 * Registers the five cell types of the list settings in one call; it has to run before any of
 * these nibs is loaded by name.
 */
#include "ui/cells/listsettings/ListSettingsCellNibs.h"

#include "ui/cells/listsettings/ButtonCell.h"
#include "ui/cells/listsettings/ChangeTitleCell.h"
#include "ui/cells/listsettings/OptionsCell.h"
#include "ui/cells/listsettings/SwitchCell.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"

void registerListSettingsCellNibs()
{
    ChangeTitleCell::registerNib();
    TitleSubtitleCell::registerNib();
    OptionsCell::registerNib();
    SwitchCell::registerNib();
    ButtonCell::registerNib();
}
