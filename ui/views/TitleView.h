#pragma once

#include "platform/kit/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <QPointer>

#include <optional>

struct TitleViewModel {
    QString title;
    std::optional<kit::Color> backgroundColor;
};

// A table section header: one small-caps title on an optional coloured background.
class TitleView : public kit::View {
    Q_OBJECT
public:
    explicit TitleView(QWidget *parent = nullptr) : kit::View(parent) {}

    QPointer<kit::View> containerView;
    QPointer<kit::Label> titleLabel;

    void awakeFromNib() override;
    static void registerNib();
};

struct TitleViewBinding {
    TitleViewModel viewModel;
    void bind(TitleView &view) const;
};
