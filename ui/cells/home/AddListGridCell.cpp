#include "ui/cells/home/AddListGridCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/home/HomeCellLook.h"
#include "ui/cells/home/HomeCornerRadius.h"
#include "ui/views/UiStyle.h"

#include <QVBoxLayout>

void AddListGridCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    celllook::requireOutlets("AddListGridCell", {plusImageView, titleLabel});
    contentView()->setCornerRadius(homeCornerRadius);
    contentView()->setBackgroundColor(celllook::assetColor(QStringLiteral("greenGrass")));
    plusImageView->setImage(uistyle::templateImage(QStringLiteral("plus")));
    plusImageView->setTintColor(kit::Color::whiteColor());
    titleLabel->setFont(homecells::titleFont());
    titleLabel->setTextColor(kit::Color::whiteColor());
    titleLabel->setNumberOfLines(1);
    homecells::applyTileShadow(*this);
}

void AddListGridCellBinding::bind(AddListGridCell &cell) const
{
    cell.titleLabel->setText(viewModel.title.value_or(QString()));
}

void AddListGridCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("AddListGridCell"), [] {
        auto *cell = new AddListGridCell;
        cell->resize(160, 120);
        auto *plus = new kit::ImageView;
        plus->setContentMode(kit::ContentMode::scaleAspectFit);
        plus->setFixedSize(28, 28);
        auto *title = new kit::Label;
        kit::View *content = cell->contentView();
        content->addSubview(plus);
        content->addSubview(title);
        // The insets and places of a list tile's icon and name, so the tile reads as one of them.
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(16, 16, 16, 12);
        column->setSpacing(2);
        column->addWidget(plus, 0, Qt::AlignLeft);
        column->addStretch(1);
        column->addWidget(title);
        cell->plusImageView = plus;
        cell->titleLabel = title;
        return cell;
    });
}
