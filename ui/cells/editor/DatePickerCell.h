#pragma once

#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/cells/editor/DatePickerCellDelegate.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

#include <memory>

// A row holding one date picker (the time of an hourly rule).
class DatePickerCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    static constexpr double rowHeight = 52;

    explicit DatePickerCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::DatePicker> datePicker;
    std::weak_ptr<DatePickerCellDelegate> delegate;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override { return {"DatePickerCell", {{"datePicker", datePicker}}}; }
    double fittingHeight(double width) override;
    // The picker's value-changed event: tells the delegate, when it is still there.
    void datePickerValueChanged();

    static void registerNib();
};
