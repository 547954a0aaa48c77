#include "ui/cells/picker/CircleCell.h"

#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/views/UiStyle.h"

void CircleCell::setBounds(const QRectF &bounds)
{
    resize(qMax(0, qRound(bounds.width())), qMax(0, qRound(bounds.height())));
    setNeedsLayout();
    layoutIfNeeded();
}

void CircleCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    setClipsToBounds(true);
    kit::ImageView &check = celllook::outlet(checkmarkImageView, "CircleCell.checkmarkImageView");
    check.setImage(uistyle::templateImage(QStringLiteral("check")));
    check.setTintColor(kit::Color::whiteColor());
}

void CircleCell::prepareForReuse()
{
    kit::CollectionViewCell::prepareForReuse();
    contentView()->setBackgroundColor(std::nullopt);
}

void CircleCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    kit::View *content = contentView();
    content->setCornerRadius(content->width() / 2.0);
    content->setClipsToBounds(true);
}

void CircleCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("CircleCell"), [] {
        auto *cell = new CircleCell;
        cell->resize(int(nibSize), int(nibSize));
        auto *check = new kit::ImageView;
        check->setContentMode(kit::ContentMode::scaleAspectFit);
        check->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::View *content = cell->contentView();
        content->addSubview(check);
        kit::LayoutConstraint::activate({
            check->centerXAnchor().constraint(content->centerXAnchor()),
            check->centerYAnchor().constraint(content->centerYAnchor()),
            check->widthAnchor().constraint(content->widthAnchor(), 0.5, 0),
            check->heightAnchor().constraint(content->heightAnchor(), 0.5, 0),
        });
        cell->checkmarkImageView = check;
        return cell;
    });
}
