/*
 * Builds a row around a time picker and passes its changes on. registerNib() stores the builder
 * that connects the picker, awakeFromNib() subscribes to its value-changed event, and each event
 * reaches the delegate through datePickerValueChanged().
 */
#include "ui/cells/editor/DatePickerCell.h"

#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/editor/EditorCellStyle.h"

void DatePickerCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    setClipsToBounds(false);
    setSelectionStyle(SelectionStyle::none);
    setSeparatorInset(celllook::rowSeparatorInset());
    kit::DatePicker &picker = celllook::outlet(datePicker, "DatePickerCell.datePicker");
    editorcells::alignToLeadingEdge(picker);
    // The closure holds a QPointer, which becomes null when the cell is destroyed, so an event
    // arriving later does nothing.
    QPointer<DatePickerCell> self(this);
    picker.addTarget([self] {
        if (self)
            self->datePickerValueChanged();
    }, kit::ControlEvent::valueChanged);
}

double DatePickerCell::fittingHeight(double)
{
    return rowHeight;
}

void DatePickerCell::datePickerValueChanged()
{
    // lock() keeps the delegate alive during the call; with none set, or one already gone, the
    // change is dropped.
    if (auto owner = delegate.lock())
        owner->didChangeDate(celllook::outlet(datePicker, "DatePickerCell.datePicker").date());
}

void DatePickerCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("DatePickerCell"), [] {
        auto *cell = new DatePickerCell;
        cell->resize(375, int(rowHeight));
        auto *picker = new kit::DatePicker;
        picker->setDatePickerMode(kit::DatePicker::Mode::time);
        picker->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::View *content = cell->contentView();
        content->addSubview(picker);
        kit::LayoutConstraint::activate({
            picker->leadingAnchor().constraint(content->leadingAnchor(), celllook::separatorLeft),
            picker->centerYAnchor().constraint(content->centerYAnchor()),
            picker->widthAnchor().constraintEqualToConstant(120),
            picker->heightAnchor().constraintEqualToConstant(34),
        });
        // awakeFromNib() stops the program if this outlet is empty, so it is connected before the
        // cell is handed over.
        cell->datePicker = picker;
        return cell;
    });
}
