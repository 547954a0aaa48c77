#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/View.h"

#include <QPointer>

// A variant of the calendar bar with a date picker beside the title; no screen creates it.
// It starts like the calendar bar, but its title keeps the interaction its nib gives it and
// its date picker is left as the nib made it.
class CalendarPreviewNavigationBarView : public kit::View {
    Q_OBJECT
public:
    explicit CalendarPreviewNavigationBarView(QWidget *parent = nullptr) : kit::View(parent) {}

    QPointer<kit::Button> titleButton;
    QPointer<kit::DatePicker> datePicker;
    QPointer<kit::Button> rightButton;
    QPointer<kit::View> separatorView;
    kit::LayoutConstraintPtr separatorViewHeightConstraint;
    QPointer<kit::Button> leftArrowButton;
    QPointer<kit::Button> rightArrowButton;

    void awakeFromNib() override;
    void setupUI();

    static void registerNib();
};
