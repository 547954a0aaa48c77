#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/View.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// The banner shown for a short time after a task was completed; the screen owns its timing
// and connects the button to its undo action.
class UndoView : public kit::View, public Accessible {
    Q_OBJECT
public:
    explicit UndoView(QWidget *parent = nullptr) : kit::View(parent) {}

    QPointer<kit::Label> cancelViewTitleLabel;
    QPointer<kit::Button> cancelViewButton;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"UndoView", {{"cancelViewTitleLabel", cancelViewTitleLabel}, {"cancelViewButton", cancelViewButton}}};
    }
    static void registerNib();

protected:
    void drawContent(QPainter &painter) override;
};
