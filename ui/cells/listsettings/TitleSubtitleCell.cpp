#include "ui/cells/listsettings/TitleSubtitleCell.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/NibRegistry.h"
#include "platform/kit/StackView.h"
#include "ui/cells/listsettings/ListSettingsCellFonts.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

void TitleSubtitleCell::requireOutlets() const
{
    if (!titleLabel || !subtitleLabel || !button)
        foundation::fatalError(QStringLiteral("TitleSubtitleCell: an outlet is not connected in its nib"));
}

void TitleSubtitleCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    requireOutlets();
    const kit::Color text = uistyle::asset(QStringLiteral("textColor"));
    titleLabel->setFont(listsettingsfonts::row());
    titleLabel->setTextColor(text);
    subtitleLabel->setFont(listsettingsfonts::subtitle());
    subtitleLabel->setTextColor(kit::Color::secondaryLabel());
    button->titleLabel()->setFont(listsettingsfonts::row());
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
        auto *row = new kit::StackView({texts, button});
        row->setAlignment(kit::StackView::Alignment::center);
        row->setSpacing(12);
        cell->contentView()->addSubview(row);
        niblayout::fill(row, 12, 24, 8, 24);
        cell->titleLabel = title;
        cell->subtitleLabel = subtitle;
        cell->button = button;
        button->addTarget([cell] { cell->buttonAction(); });
        return cell;
    });
}
