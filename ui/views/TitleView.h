/*
 * Separates a header's content from its widget: a TitleViewBinding keeps its own TitleViewModel
 * and writes it into whichever TitleView bind() is given, leaving the model unchanged.
 */
#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewHeaderFooterView.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"

#include <QPointer>

#include <optional>

struct TitleViewModel {
    QString title;
    std::optional<kit::Color> backgroundColor;
};

// A table section header (nib "TitleView"): one small-caps title on an optional coloured background.
class TitleView : public kit::TableViewHeaderFooterView, public Accessible {
    Q_OBJECT
public:
    explicit TitleView(QWidget *parent = nullptr) : kit::TableViewHeaderFooterView(parent) {}

    // Non-owning: the Qt parents delete these widgets. Both pointers are null until the nib
    // factory assigns them, and become null again if the widget is destroyed.
    QPointer<kit::View> containerView;
    QPointer<kit::Label> titleLabel;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"TitleView", {{"containerView", containerView}, {"titleLabel", titleLabel}}};
    }
    static void registerNib();
};

struct TitleViewBinding : ICellBinding<TitleView> {
    explicit TitleViewBinding(TitleViewModel viewModel) : viewModel(std::move(viewModel)) {}

    TitleViewModel viewModel;
    void bind(TitleView &view) const override;
};
