#include "ui/cells/picker/CircleCellBinding.h"

#include "platform/kit/views/AccessibleView.h"

#include "ui/cells/common/CellLook.h"

#include "platform/foundation/Strings.h"

#include <QRegularExpression>

void CircleCellBinding::bind(CircleCell &cell) const
{
    // Without a colour the swatch keeps what it shows; a name the table lacks gives clear.
    if (viewModel.color)
        cell.contentView()->setBackgroundColor(celllook::assetColor(viewModel.color).value_or(kit::Color::clear()));
    // A swatch is read as its colour's name; a colour the table does not name, as its place in
    // the pack ("p5color3" is the pack's fourth colour).
    if (viewModel.color) {
        const QString key = QStringLiteral("kColorName_%1").arg(*viewModel.color);
        static const QRegularExpression number(QStringLiteral("color(\\d+)$"));
        const auto match = number.match(*viewModel.color);
        kit::AccessibleView::setName(&cell, foundation::hasLocalizedKey(key) ? foundation::localized(key)
                                            : match.hasMatch() ? foundation::localized(QStringLiteral("kColorNumber")).arg(match.captured(1).toInt() + 1)
                                                               : QString());
    }
    celllook::outlet(cell.checkmarkImageView, "CircleCell.checkmarkImageView").setHidden(!viewModel.isSelected);
    kit::AccessibleView::setChecked(&cell, viewModel.isSelected);
}
