#include "ui/cells/listsettings/SwitchCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "ui/cells/common/CellLook.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

void SwitchCell::requireOutlets() const
{
    celllook::requireOutlets("SwitchCell", {titleLabel, switcher});
}

void SwitchCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    requireOutlets();
    titleLabel->setFont(celllook::rowFont());
    titleLabel->setNumberOfLines(2);
    titleLabel->setTextColor(uistyle::asset(QStringLiteral("textColor")));
}

void SwitchCell::prepareForReuse()
{
    kit::CollectionViewCell::prepareForReuse();
    if (switcher)
        switcher->setOnTintColor(std::nullopt);
}

void SwitchCell::toogle()
{
    if (auto d = delegate.lock())
        d->didToggle(*this);
}

void SwitchCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("SwitchCell"), [] {
        auto *cell = new SwitchCell;
        cell->resize(400, 56);
        auto *title = new kit::Label;
        auto *switcher = new kit::Switch;
        // The switch keeps its own size; the caption takes the rest of the row.
        switcher->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *row = new kit::StackView({title, switcher});
        row->setAlignment(kit::StackView::Alignment::center);
        row->setSpacing(12);
        // Laid out by the content view's own layout, so the row is as high as the switch or a
        // two-line caption asks, not squeezed to a fixed height.
        niblayout::host(cell->contentView(), row, 12, 24, 12, 24);
        cell->titleLabel = title;
        cell->switcher = switcher;
        switcher->addTarget([cell] { cell->toogle(); }, kit::ControlEvent::valueChanged);
        return cell;
    });
}
