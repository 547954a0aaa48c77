/*
 * Gives the home cells their shared title font, icon treatment and tile shadow.
 */
#include "ui/cells/home/HomeCellLook.h"

#include "ui/views/ListTint.h"
#include "ui/views/UiStyle.h"

namespace homecells {

kit::Font titleFont()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-DemiBold"), 17, kit::TextStyle::headline, 15,
                            kit::TextStyle::subheadline);
}

void showIcon(kit::ImageView &imageView, const HomeCellViewModel &viewModel)
{
    imageView.setImage(uistyle::templateImage(viewModel.icon.value_or(QStringLiteral("tag"))));
    // The template image takes its colour from this tint, so icon and colour are set together.
    imageView.setTintColor(uistyle::listTint(viewModel.color));
}

void applyTileShadow(kit::View &view)
{
    kit::Shadow shadow;
    shadow.color = kit::Color::blackColor();
    shadow.offset = QPointF(0, 5);
    shadow.radius = 5;
    shadow.opacity = 0.08;
    view.setShadow(shadow);
    // The shadow falls outside the view's bounds, so clipping to them would cut it away.
    view.setClipsToBounds(false);
}

}  // namespace homecells
