#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/View.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// The bar at the top of panels and modal screens: back button, title, close button. The
// screens set the title and give the buttons their targets.
class NavigationBarView : public kit::View, public Accessible {
    Q_OBJECT
public:
    explicit NavigationBarView(QWidget *parent = nullptr) : kit::View(parent) {}

    QPointer<kit::Button> leftButton;
    kit::LayoutConstraintPtr leftButtonWidthConstraint;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::Button> rightButton;
    QPointer<kit::View> separatorView;
    kit::LayoutConstraintPtr separatorViewHeightConstraint;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"NavigationBarView", {{"leftButton", leftButton}, {"titleLabel", titleLabel}, {"rightButton", rightButton}, {"separatorView", separatorView}}};
    }
    static void registerNib();
};
