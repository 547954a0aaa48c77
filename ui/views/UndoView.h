#pragma once

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <QPointer>

// The banner shown for a short time after a task was completed; the screen owns its timing
// and connects the button to its undo action.
class UndoView : public kit::View {
    Q_OBJECT
public:
    explicit UndoView(QWidget *parent = nullptr) : kit::View(parent) {}

    QPointer<kit::Label> cancelViewTitleLabel;
    QPointer<kit::Button> cancelViewButton;

    void awakeFromNib() override;
    static void registerNib();
};
