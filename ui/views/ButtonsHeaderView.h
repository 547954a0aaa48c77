/*
 * Declares a section header, the data it shows, the interface that receives its taps and the
 * binding that joins them. The binding holds the model and the delegate until bind() copies them
 * into a view.
 */
#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewHeaderFooterView.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"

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
    // True hides both buttons and the bullet between them, and turns the title from red to the
    // text colour.
    bool isButtonsHidden = false;
};

// A table section header (nib "ButtonsHeaderView") with a title and two text buttons separated by a bullet.
class ButtonsHeaderView : public kit::TableViewHeaderFooterView, public Accessible {
    Q_OBJECT
public:
    explicit ButtonsHeaderView(QWidget *parent = nullptr) : kit::TableViewHeaderFooterView(parent) {}

    std::weak_ptr<ButtonsHeaderViewDelegate> delegate;
    // These pointers are filled by the factory in registerNib(); awakeFromNib() and bind() use
    // them without a null check.
    QPointer<kit::View> containerView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::Button> buttonLeft;
    QPointer<kit::Label> bulletLabel;
    QPointer<kit::Button> buttonRight;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"ButtonsHeaderView", {{"containerView", containerView}, {"titleLabel", titleLabel}, {"buttonLeft", buttonLeft}, {"bulletLabel", bulletLabel}, {"buttonRight", buttonRight}}};
    }
    void buttonLeftAction();
    void buttonRightAction();
    static void registerNib();
};

struct ButtonsHeaderViewBinding : ICellBinding<ButtonsHeaderView> {
    ButtonsHeaderViewBinding(ButtonsHeaderViewModel viewModel, std::shared_ptr<ButtonsHeaderViewDelegate> delegate)
        : viewModel(std::move(viewModel)), delegate(std::move(delegate))
    {
    }

    ButtonsHeaderViewModel viewModel;
    // Shared here but weak in the view: if the binding is the delegate's last owner, taps stop
    // having an effect when the binding goes.
    std::shared_ptr<ButtonsHeaderViewDelegate> delegate;
    void bind(ButtonsHeaderView &view) const override;
};
