#pragma once

#include "modules/calendar/calendar/CalendarNavigationBarView.h"
#include "platform/kit/controls/DatePicker.h"

#include <QPointer>

// The calendar bar with a date picker beside the title; no screen creates it. It starts like
// the calendar bar, but its title keeps the interaction its nib gives it and its date picker
// is left as the nib made it.
class CalendarPreviewNavigationBarView : public CalendarNavigationBarView {
    Q_OBJECT
public:
    explicit CalendarPreviewNavigationBarView(QWidget *parent = nullptr) : CalendarNavigationBarView(parent) {}

    QPointer<kit::DatePicker> datePicker;

    void setupUI() override;

    static void registerNib();
};
