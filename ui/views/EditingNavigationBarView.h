/*
 * Declares a bar whose parts are filled in by the factory that registerNib() registers.
 * awakeFromNib() uses them without a null check, so a bar made with the constructor alone is not
 * ready for it.
 */
#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/View.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// The notes screen's bar: a text button on the left, title, close button.
class EditingNavigationBarView : public kit::View, public Accessible {
    Q_OBJECT
public:
    explicit EditingNavigationBarView(QWidget *parent = nullptr) : kit::View(parent) {}

    QPointer<kit::Button> leftTitleButton;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::Button> rightButton;
    QPointer<kit::View> separatorView;
    // Built with a height of 1, then set to one device pixel by awakeFromNib(): 0.5 at a screen
    // scale of 2.
    kit::LayoutConstraintPtr separatorViewHeightConstraint;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"EditingNavigationBarView", {{"leftTitleButton", leftTitleButton}, {"titleLabel", titleLabel}, {"rightButton", rightButton}, {"separatorView", separatorView}}};
    }
    static void registerNib();
};
