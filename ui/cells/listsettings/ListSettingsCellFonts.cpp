#include "ui/cells/listsettings/ListSettingsCellFonts.h"

#include "ui/views/UiStyle.h"

namespace listsettingsfonts {

kit::Font row()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15, kit::TextStyle::footnote);
}

kit::Font subtitle()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote, 13, kit::TextStyle::caption2);
}

kit::Font name()
{
    return uistyle::scaled(QStringLiteral("AvenirNext-DemiBold"), 24, kit::TextStyle::title1);
}

}  // namespace listsettingsfonts
