/*
 * Shows a list's icon in its tint, its name and its task count. The factory builds the parts and
 * their constraints, awakeFromNib() sets fonts and colours and leaves the header blank, and
 * configure() fills it from a view model. configure() can run again for another list, because it
 * writes every part even where the model has no value.
 */
#include "ui/views/ListHeaderView.h"

#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "ui/views/NibLayout.h"
#include "ui/views/ListTint.h"
#include "ui/views/UiStyle.h"

// Static, so the title's font can be had without building a header; awakeFromNib() uses the same
// one.
kit::Font ListHeaderView::titleFont()
{
    return uistyle::scaled(QStringLiteral("AvenirNext-DemiBold"), 24, kit::TextStyle::title1);
}

void ListHeaderView::awakeFromNib()
{
    kit::View::awakeFromNib();
    imageView->setImage(nullptr);
    titleLabel->setFont(titleFont());
    titleLabel->setTextColor(uistyle::asset(QStringLiteral("textColor")));
    titleLabel->setText(QString());
    tasksLabel->setFont(uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote, 13,
                                         kit::TextStyle::caption2));
    tasksLabel->setTextColor(kit::Color::secondaryLabel());
    tasksLabel->setText(QString());
}

void ListHeaderView::configure(const HomeCellViewModel &viewModel)
{
    // A list without an icon gets the "tag" image. It is loaded as a template so that the tint
    // below colours it.
    imageView->setImage(uistyle::templateImage(viewModel.icon.value_or(QStringLiteral("tag"))));
    imageView->setTintColor(uistyle::listTint(viewModel.color));
    // Missing texts become empty strings, so those of the list shown before do not stay.
    tasksLabel->setText(viewModel.tasksTitle.value_or(QString()));
    titleLabel->setText(viewModel.title.value_or(QString()));
}

void ListHeaderView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("ListHeaderView"), [] {
        auto *view = new ListHeaderView;
        view->resize(480, 96);
        auto *image = new kit::ImageView;
        image->setContentMode(kit::ContentMode::scaleAspectFit);
        image->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::LayoutConstraint::activate({image->widthAnchor().constraintEqualToConstant(28),
                                         image->heightAnchor().constraintEqualToConstant(28)});
        auto *title = new kit::Label;
        auto *tasks = new kit::Label;
        auto *row = new kit::StackView({image, title});
        row->setSpacing(10);
        row->setAlignment(kit::StackView::Alignment::center);
        // The count sits below the whole row, so it lines up with the icon's leading edge and not
        // with the title's.
        auto *column = new kit::StackView({row, tasks});
        column->setAxis(kit::StackView::Axis::vertical);
        column->setSpacing(4);
        column->setAlignment(kit::StackView::Alignment::leading);
        view->addSubview(column);
        column->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Made apart from the others because the view keeps it; its constant, 16 at first, can
        // then be changed later.
        view->topContainerConstraint = column->topAnchor().constraint(view->topAnchor(), 16);
        // The trailing constant is negative because it counts inwards from the edge: in a view 480
        // wide the column runs from 24 to 456.
        kit::LayoutConstraint::activate({view->topContainerConstraint,
                                         column->leadingAnchor().constraint(view->leadingAnchor(), 24),
                                         column->trailingAnchor().constraint(view->trailingAnchor(), -24)});
        view->imageView = image;
        view->titleLabel = title;
        view->tasksLabel = tasks;
        return view;
    });
}
