/*
 * Builds and fills the add-list entry as a row. The factory lays out the plus and the caption with
 * a Qt box layout and sets both outlets, awakeFromNib() checks and styles them, and the binding
 * changes only the caption.
 */
#include "ui/cells/home/AddListRowCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/home/HomeCellLook.h"
#include "ui/views/UiStyle.h"

#include <QHBoxLayout>

void AddListRowCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    celllook::requireOutlets("AddListRowCell", {plusImageView, titleLabel});
    plusImageView->setImage(uistyle::templateImage(QStringLiteral("plus")));
    plusImageView->setTintColor(kit::Color::secondaryLabel());
    titleLabel->setFont(homecells::titleFont());
    titleLabel->setTextColor(kit::Color::secondaryLabel());
}

void AddListRowCellBinding::bind(AddListRowCell &cell) const
{
    // A missing title becomes an empty string, which also clears the caption a reused cell showed
    // before. The label is used unchecked, so the cell must have its outlets by now.
    cell.titleLabel->setText(viewModel.title.value_or(QString()));
}

void AddListRowCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("AddListRowCell"), [] {
        auto *cell = new AddListRowCell;
        cell->resize(320, 48);
        auto *plus = new kit::ImageView;
        plus->setContentMode(kit::ContentMode::scaleAspectFit);
        plus->setFixedSize(24, 24);
        auto *title = new kit::Label;
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        kit::View *content = cell->contentView();
        content->addSubview(plus);
        content->addSubview(title);
        auto *row = new QHBoxLayout(content);
        // In a row 48 high the margins of 12 above and below leave 24, exactly the height of the
        // plus.
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(12);
        row->addWidget(plus, 0, Qt::AlignVCenter);
        // The stretch of 1 gives the caption all the remaining width: 320 - 2 * 16 - 24 - 12 =
        // 252.
        row->addWidget(title, 1, Qt::AlignVCenter);
        cell->plusImageView = plus;
        cell->titleLabel = title;
        return cell;
    });
}
