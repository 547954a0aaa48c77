/*
 * Builds the header's view tree in code and fills it from a model. The factory in registerNib()
 * sets both view pointers, awakeFromNib() styles the title and blanks its text, and bind() writes
 * the text and background. The pointers must be set before the other two run, since both
 * dereference them.
 */
#include "ui/views/TitleView.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

void TitleView::awakeFromNib()
{
    kit::TableViewHeaderFooterView::awakeFromNib();
    titleLabel->setFont(uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15,
                                         kit::TextStyle::footnote)
                            .smallCaps());
    titleLabel->setTextColor(kit::Color::systemGray());
    titleLabel->setText(QString());
}

void TitleViewBinding::bind(TitleView &view) const
{
    view.titleLabel->setText(viewModel.title);
    view.containerView->setBackgroundColor(viewModel.backgroundColor);
}

void TitleView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("TitleView"), [] {
        auto *view = new TitleView;
        view->resize(480, 36);
        auto *container = new kit::View;
        auto *title = new kit::Label;
        niblayout::host(view->contentView(), container);
        // Margins run top, left, bottom, right, so the container asks for the title's height plus
        // 14 (8 + 6).
        niblayout::host(container, title, 8, 24, 6, 16);
        view->containerView = container;
        view->titleLabel = title;
        return view;
    });
}
