#include "ui/cells/listsettings/TitleSubtitleCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "ui/cells/common/CellLook.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

void TitleSubtitleCell::requireOutlets() const
{
    celllook::requireOutlets("TitleSubtitleCell", {titleLabel, subtitleLabel, button});
}

void TitleSubtitleCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    requireOutlets();
    const kit::Color text = uistyle::asset(QStringLiteral("textColor"));
    titleLabel->setFont(celllook::rowFont());
    titleLabel->setTextColor(text);
    subtitleLabel->setFont(celllook::captionFont());
    subtitleLabel->setTextColor(kit::Color::secondaryLabel());
    button->titleLabel()->setFont(celllook::rowFont());
    button->setTitleColor(text);
}

void TitleSubtitleCell::buttonAction()
{
    if (auto d = delegate.lock())
        d->didTapButton(*this);
}

void TitleSubtitleCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("TitleSubtitleCell"), [] {
        auto *cell = new TitleSubtitleCell;
        cell->resize(400, 64);
        auto *title = new kit::Label;
        auto *subtitle = new kit::Label;
        subtitle->setNumberOfLines(0);
        auto *texts = new kit::StackView({title, subtitle});
        texts->setAxis(kit::StackView::Axis::vertical);
        texts->setSpacing(2);
        auto *button = new kit::Button;
        button->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::trailing);
        // As wide as its word with a little room around it, so its focus ring fits it; the
        // caption takes the rest of the row.
        button->setContentEdgeInsets({4, 8, 4, 8});
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *row = new kit::StackView({texts, button});
        row->setAlignment(kit::StackView::Alignment::center);
        row->setSpacing(12);
        // The content view's layout makes the row as high as the caption and subtitle need.
        niblayout::host(cell->contentView(), row, 12, 24, 8, 24);
        cell->titleLabel = title;
        cell->subtitleLabel = subtitle;
        cell->button = button;
        button->addTarget([cell] { cell->buttonAction(); });
        return cell;
    });
}
