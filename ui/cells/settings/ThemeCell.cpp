#include "ui/cells/settings/ThemeCell.h"

#include "platform/kit/views/AccessibleView.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/settings/ThemeItemView.h"

#include <QHBoxLayout>

void ThemeCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    celllook::requireOutlets("ThemeCell", {stackView});
    setSelectionStyle(SelectionStyle::none);
    setSeparatorInset(celllook::rowSeparatorInset());
    stackView->setSpacing(24);
}

void ThemeCellBinding::bind(ThemeCell &cell) const
{
    cell.setUserInteractionEnabled(!viewModel.isDisabled);
    // The old tiles go later, not now: this bind may run inside a tap on one of them.
    for (QWidget *tile : cell.stackView->subviews()) {
        cell.stackView->removeArrangedSubview(tile);
        kit::View::removeWidgetFromSuperview(tile);
        tile->deleteLater();
    }
    for (const ThemeItemViewViewModel &item : viewModel.items) {
        auto *tile = kit::View::loadFromNib<ThemeItemView>();
        tile->delegate = delegate;
        tile->titleLabel->setText(item.title);
        tile->coverButton->setAccessibleName(item.title);
        tile->setTheme(item.theme);
        tile->button->setSelected(item.isSelected);
        // The tile is one choice of a radio group: the click target says whether it is the one.
        kit::AccessibleView::setRole(tile->coverButton, QAccessible::RadioButton);
        tile->coverButton->setSelected(item.isSelected);
        tile->setAlpha(viewModel.isDisabled ? 0.5 : 1.0);
        cell.stackView->addArrangedSubview(tile);
    }
}

void ThemeCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("ThemeCell"), [] {
        auto *cell = new ThemeCell;
        cell->resize(480, 150);
        auto *row = new kit::StackView;
        row->setAlignment(kit::StackView::Alignment::top);
        kit::View *content = cell->contentView();
        content->addSubview(row);
        auto *layout = new QHBoxLayout(content);
        layout->setContentsMargins(24, 16, 24, 16);
        layout->addWidget(row);
        layout->addStretch(1);
        cell->stackView = row;
        return cell;
    });
}
