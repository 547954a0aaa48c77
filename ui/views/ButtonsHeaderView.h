#pragma once

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <QPointer>

#include <memory>

class ButtonsHeaderViewDelegate {
public:
    virtual ~ButtonsHeaderViewDelegate() = default;
    virtual void didTapLeftButton() = 0;
    virtual void didTapRightButton() = 0;
};

struct ButtonsHeaderViewModel {
    QString title;
    QString leftButtonTitle;
    QString rightButtonTitle;
    bool isButtonsHidden = false;
};

// A table section header with a title and two text buttons separated by a bullet.
class ButtonsHeaderView : public kit::View {
    Q_OBJECT
public:
    explicit ButtonsHeaderView(QWidget *parent = nullptr) : kit::View(parent) {}

    std::weak_ptr<ButtonsHeaderViewDelegate> delegate;
    QPointer<kit::View> containerView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::Button> buttonLeft;
    QPointer<kit::Label> bulletLabel;
    QPointer<kit::Button> buttonRight;

    void awakeFromNib() override;
    void buttonLeftAction();
    void buttonRightAction();
    static void registerNib();
};

struct ButtonsHeaderViewBinding {
    ButtonsHeaderViewModel viewModel;
    std::shared_ptr<ButtonsHeaderViewDelegate> delegate;
    void bind(ButtonsHeaderView &view) const;
};
