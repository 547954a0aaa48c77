#include "ui/cells/editor/EditorCellStyle.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "ui/cells/editor/DirectionalImageView.h"
#include "ui/views/UiStyle.h"

#include <QDateTimeEdit>

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace editorcells {

void missingOutlet(const char *name)
{
    foundation::fatalError(QStringLiteral("Outlet %1 is not connected").arg(QLatin1String(name)));
}

kit::Font rowFont()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15, kit::TextStyle::footnote);
}

kit::Font footnoteFont()
{
    return uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote);
}

kit::EdgeInsets rowSeparatorInset()
{
    return {0, separatorLeft, 0, 0};
}

double fittingRowHeight(double minimum, std::initializer_list<const kit::Label *> labels)
{
    double height = minimum;
    for (const kit::Label *label : labels) {
        if (label)
            height = std::max(height, std::ceil(QFontMetricsF(label->font().qfont()).height()) + 24.0);
    }
    return height;
}

void setTextColor(kit::Label &label)
{
    label.setTextColor(kit::Color::named(QStringLiteral("textColor")).value_or(kit::Color::label()));
}

void styleCheckMark(kit::ImageView &imageView)
{
    imageView.setImage(uistyle::templateImage(QStringLiteral("check-small")));
    imageView.setTintColor(kit::Color::systemGreen());
}

void styleChevron(kit::ImageView &imageView)
{
    imageView.setImage(uistyle::templateImage(QStringLiteral("chevron-right-small")));
    imageView.setTintColor(kit::Color::systemGray());
    if (auto *directional = dynamic_cast<DirectionalImageView *>(&imageView))
        directional->setFlipsForRightToLeftLayoutDirection(true);
}

void alignToLeadingEdge(kit::DatePicker &picker)
{
    picker.editor()->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
}

}  // namespace editorcells
