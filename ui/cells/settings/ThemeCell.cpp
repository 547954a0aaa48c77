#include "ui/cells/settings/ThemeCell.h"

#include "platform/kit/views/AccessibleView.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/settings/ThemeItemView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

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
    // The tiles of the last bind are bound again in place: the one the keyboard is on keeps
    // it, and a reader hears its new state rather than a new tile. Only another number of
    // themes builds them anew; the old ones go later, as this bind may run inside a tap.
    QList<ThemeItemView *> tiles;
    for (QWidget *w : cell.stackView->subviews())
        if (auto *tile = qobject_cast<ThemeItemView *>(w))
            tiles << tile;
    if (tiles.size() != qsizetype(viewModel.items.size())) {
        for (QWidget *tile : cell.stackView->subviews()) {
            cell.stackView->removeArrangedSubview(tile);
            kit::View::removeWidgetFromSuperview(tile);
            tile->deleteLater();
        }
        tiles.clear();
        for (size_t i = 0; i < viewModel.items.size(); ++i) {
            auto *tile = kit::View::loadFromNib<ThemeItemView>();
            // The tile is one choice of a radio group: the click target says whether it is the one.
            kit::AccessibleView::setRole(tile->coverButton, QAccessible::RadioButton);
            cell.stackView->addArrangedSubview(tile);
            tiles << tile;
        }
    }
    bool anySelected = false;
    for (const ThemeItemViewViewModel &item : viewModel.items)
        anySelected = anySelected || item.isSelected;
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        const ThemeItemViewViewModel &item = viewModel.items[size_t(i)];
        ThemeItemView *tile = tiles[i];
        // Tab reaches the group once, on its chosen tile; the arrows reach the others.
        const bool tabStop = anySelected ? item.isSelected : i == 0;
        tile->coverButton->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        tile->delegate = delegate;
        tile->titleLabel->setText(item.title);
        tile->coverButton->setAccessibleName(item.title);
        tile->setTheme(item.theme);
        tile->button->setSelected(item.isSelected);
        tile->coverButton->setSelected(item.isSelected);
        tile->setAlpha(viewModel.isDisabled ? 0.5 : 1.0);
    }
}

void ThemeCell::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: step = 1; break;
    default: kit::TableViewCell::keyPressEvent(event); return;
    }
    QList<ThemeItemView *> tiles;
    for (QWidget *w : stackView->subviews())
        if (auto *tile = qobject_cast<ThemeItemView *>(w))
            tiles << tile;
    QWidget *focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < tiles.size(); ++i)
        if (tiles[i]->coverButton.data() == focus)
            at = i;
    if (at < 0) {
        kit::TableViewCell::keyPressEvent(event);
        return;
    }
    event->accept();
    const qsizetype next = at + step;
    if (next < 0 || next >= tiles.size() || !isUserInteractionEnabled())
        return;
    // As in any radio group, moving to a choice makes it.
    kit::Button *target = tiles[next]->coverButton;
    target->setFocus(Qt::TabFocusReason);
    target->sendActions(kit::ControlEvent::touchUpInside);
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
