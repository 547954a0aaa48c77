/*
 * Builds, styles and fills the row of the row layout. The registered factory lays out icon, title
 * and badge in one horizontal line, and awakeFromNib requires those outlets before it sets fonts
 * and colours. Between items, prepareForReuse empties the content, and the binding then writes the
 * next view model, including whether the badge shows.
 */
#include "ui/cells/home/HomeRowCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/home/HomeCellLook.h"
#include "ui/views/UiStyle.h"

#include <QHBoxLayout>

void HomeRowCell::awakeFromNib()
{
    BackdropCollectionViewCell::awakeFromNib();
    celllook::requireOutlets("HomeRowCell", {imageView, titleLabel, tasksContainerView, tasksLabel});
    // Only the selected state gets its own backdrop here; the normal one is left as the base class
    // has it.
    auto *selected = new kit::View;
    selected->setBackgroundColor(kit::Color::quaternarySystemFill());
    setSelectedBackgroundView(selected);

    titleLabel->setFont(homecells::titleFont());
    celllook::setTextColor(*titleLabel, QStringLiteral("textColor"));

    tasksContainerView->setBackgroundColor(kit::Color::tertiarySystemFill());
    tasksContainerView->setCornerRadius(8);

    tasksLabel->setFont(uistyle::isTablet()
                            ? uistyle::scaled(QStringLiteral("AvenirNext-DemiBold"), 15, kit::TextStyle::subheadline)
                            : uistyle::scaled(QStringLiteral("AvenirNext-DemiBold"), 13, kit::TextStyle::subheadline));
    tasksLabel->setTextAlignment(kit::TextAlignment::right);
    tasksLabel->setTextColor(kit::Color::secondaryLabel());
}

// Clears the icon and both texts so that nothing of the former item shows before the next bind.
// The badge's hidden state is not reset here, which works because bind sets it on each call.
void HomeRowCell::prepareForReuse()
{
    BackdropCollectionViewCell::prepareForReuse();
    imageView->setImage(nullptr);
    titleLabel->setText(QString());
    tasksLabel->setText(QString());
}

void HomeRowCellBinding::bind(HomeRowCell &cell) const
{
    homecells::showIcon(*cell.imageView, viewModel);
    cell.titleLabel->setText(viewModel.title.value_or(QString()));
    // An empty count still shows its badge: only an absent one hides it.
    cell.tasksContainerView->setHidden(!viewModel.tasksTitle.has_value());
    cell.tasksLabel->setText(viewModel.tasksTitle.value_or(QString()));
}

void HomeRowCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("HomeRowCell"), [] {
        auto *cell = new HomeRowCell;
        cell->resize(320, 48);
        auto *image = new kit::ImageView;
        image->setContentMode(kit::ContentMode::scaleAspectFit);
        image->setFixedSize(24, 24);
        auto *title = new kit::Label;
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *tasks = new kit::Label;
        auto *badge = new kit::View;
        badge->addSubview(tasks);
        auto *badgeLayout = new QHBoxLayout(badge);
        badgeLayout->setContentsMargins(8, 3, 8, 3);
        badgeLayout->addWidget(tasks);
        // The side margins take 8 + 8 = 16, so a count up to 12 wide keeps the badge at its
        // minimum of 28, and a wider one makes it grow.
        badge->setMinimumSize(28, 22);
        badge->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

        kit::View *content = cell->contentView();
        for (QWidget *w : {static_cast<QWidget *>(image), static_cast<QWidget *>(title), static_cast<QWidget *>(badge)})
            content->addSubview(w);
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(12);
        row->addWidget(image, 0, Qt::AlignVCenter);
        // Only the title has a stretch factor, so it takes the spare width and keeps the badge at
        // the trailing edge. In a 320 wide row with a 28 wide badge it gets 320 - 32 (margins) -
        // 24 (icon) - 28 - 24 (two gaps) = 212.
        row->addWidget(title, 1, Qt::AlignVCenter);
        row->addWidget(badge, 0, Qt::AlignVCenter);

        cell->imageView = image;
        cell->titleLabel = title;
        cell->tasksContainerView = badge;
        cell->tasksLabel = tasks;
        return cell;
    });
}
