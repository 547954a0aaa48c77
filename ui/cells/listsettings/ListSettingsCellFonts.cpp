/*
 * Supplies the large name font, scaled along with the title1 text style.
 */
#include "ui/cells/listsettings/ListSettingsCellFonts.h"

#include "ui/views/UiStyle.h"

namespace listsettingsfonts {

kit::Font name()
{
    return uistyle::scaled(QStringLiteral("AvenirNext-DemiBold"), 24, kit::TextStyle::title1);
}

}  // namespace listsettingsfonts
