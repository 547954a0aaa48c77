#include "ui/cells/picker/PickerCellSupport.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/TableViewCell.h"
#include "ui/views/UiStyle.h"

namespace pickercells {

void missingOutlet(const char *name)
{
    foundation::fatalError(QStringLiteral("Outlet %1 is not connected").arg(QLatin1String(name)));
}

kit::Font rowFont()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15, kit::TextStyle::footnote);
}

std::optional<kit::Color> assetColor(const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    return kit::Color::named(*name);
}

void setTextColorAsset(kit::Label &label, const QString &name)
{
    label.setTextColor(kit::Color::named(name).value_or(kit::Color::label()));
}

void styleCheckMarkRow(kit::TableViewCell &cell, kit::Label &titleLabel, kit::ImageView &checkImageView)
{
    cell.setClipsToBounds(false);
    cell.setSelectionStyle(kit::TableViewCell::SelectionStyle::none);
    cell.setSeparatorInset({0, 24, 0, 0});
    titleLabel.setFont(rowFont());
    setTextColorAsset(titleLabel, QStringLiteral("textColor"));
    titleLabel.setText(QString());
    checkImageView.setImage(uistyle::templateImage(QStringLiteral("check-small")));
    checkImageView.setTintColor(kit::Color::systemGreen());
}

}  // namespace pickercells
