/*
 * Builds, styles and fills the tile of the grid layout. The registered factory creates the view
 * tree, ties the container to the content view with four edge constraints and hands over the
 * outlets. awakeFromNib checks those outlets and applies the fixed look, so it has to run after
 * the factory has assigned them. The binding then supplies the content of one view model and sets
 * no fonts or insets itself, so it can run again for another item.
 */
#include "ui/cells/home/HomeGridCell.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/home/HomeCellLook.h"
#include "ui/cells/home/HomeCornerRadius.h"
#include "ui/views/UiStyle.h"

#include <QVBoxLayout>

namespace {
// Each call makes a separate view, because the normal and the selected backdrop are two views of
// the same cell. The view has no parent yet; the caller passes it straight to the cell. An empty
// colour is handed on as it is.
kit::View *tileBackdrop(const std::optional<kit::Color> &color)
{
    auto *view = new kit::View;
    view->setBackgroundColor(color);
    view->setCornerRadius(homeCornerRadius);
    return view;
}
}  // namespace

void HomeGridCell::awakeFromNib()
{
    BackdropCollectionViewCell::awakeFromNib();
    celllook::requireOutlets("HomeGridCell", {containerView, imageView, titleLabel, tasksLabel});
    // The insets below are written through these four pointers, so an unconnected one stops here
    // with a message that names the cell instead of a null access.
    if (!containerViewTopConstraint || !containerViewLeadingConstraint || !containerViewBottomConstraint ||
        !containerViewTrailingConstraint)
        foundation::fatalError(QStringLiteral("HomeGridCell: an edge constraint is not connected in its nib"));

    const std::optional<kit::Color> tile = celllook::assetColor(QStringLiteral("homeCell"));
    setBackgroundView(tileBackdrop(tile));
    // Elsewhere than on the tablet a selected tile looks like any other.
    setSelectedBackgroundView(tileBackdrop(uistyle::isTablet() ? std::optional<kit::Color>(kit::Color::quaternarySystemFill()) : tile));
    homecells::applyTileShadow(*this);

    imageView->setImage(nullptr);
    titleLabel->setFont(homecells::titleFont());
    celllook::setTextColor(*titleLabel, QStringLiteral("textColor"));
    titleLabel->setNumberOfLines(2);
    tasksLabel->setFont(kit::Font::named(QStringLiteral("AvenirNext-Medium"), uistyle::isTablet() ? 15 : 13));
    tasksLabel->setTextColor(kit::Color::secondaryLabel());

    // In the factory's 160 by 120 cell these insets leave the container 160 - 16 - 16 = 128 wide
    // and 120 - 16 - 12 = 92 high.
    containerViewTopConstraint->setConstant(16);
    containerViewLeadingConstraint->setConstant(16);
    containerViewTrailingConstraint->setConstant(16);
    containerViewBottomConstraint->setConstant(12);
}

void HomeGridCellBinding::bind(HomeGridCell &cell) const
{
    homecells::showIcon(*cell.imageView, viewModel);
    // An absent title becomes an empty text, so a cell used before does not keep the name of its
    // former item.
    cell.titleLabel->setText(viewModel.title.value_or(QString()));
    cell.tasksLabel->setText(viewModel.tasksTitle.value_or(QString()));
}

void HomeGridCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("HomeGridCell"), [] {
        auto *cell = new HomeGridCell;
        cell->resize(160, 120);
        auto *container = new kit::View;
        container->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto *image = new kit::ImageView;
        image->setContentMode(kit::ContentMode::scaleAspectFit);
        image->setFixedSize(28, 28);
        auto *title = new kit::Label;
        auto *tasks = new kit::Label;
        for (QWidget *w : {static_cast<QWidget *>(image), static_cast<QWidget *>(title), static_cast<QWidget *>(tasks)})
            container->addSubview(w);
        auto *column = new QVBoxLayout(container);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(image, 0, Qt::AlignLeft);
        // The stretch takes the spare height, which holds the icon at the top and pushes both
        // labels to the bottom.
        column->addStretch(1);
        column->addWidget(title);
        column->addWidget(tasks);

        kit::View *content = cell->contentView();
        content->addSubview(container);
        // Each constant is how far that side of the container lies inside the cell.
        cell->containerViewTopConstraint = container->topAnchor().constraint(content->topAnchor());
        cell->containerViewLeadingConstraint = container->leadingAnchor().constraint(content->leadingAnchor());
        // Bottom and trailing are measured from the content to the container, the reverse of the
        // other two, so that a positive constant means inward on these sides as well.
        cell->containerViewBottomConstraint = content->bottomAnchor().constraint(container->bottomAnchor());
        cell->containerViewTrailingConstraint = content->trailingAnchor().constraint(container->trailingAnchor());
        kit::LayoutConstraint::activate({cell->containerViewTopConstraint, cell->containerViewLeadingConstraint,
                                         cell->containerViewBottomConstraint, cell->containerViewTrailingConstraint});

        cell->containerView = container;
        cell->imageView = image;
        cell->titleLabel = title;
        cell->tasksLabel = tasks;
        return cell;
    });
}
