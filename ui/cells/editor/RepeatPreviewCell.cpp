/*
 * Builds a repeat choice as one row of title, time picker, check mark and chevron. The factory
 * creates these views and stores them in the outlets, which awakeFromNib() needs in place when it
 * styles them and subscribes to the picker. A changed time then travels from the picker through
 * datePickerValueChanged() to the delegate, if there is one.
 */
#include "ui/cells/editor/RepeatPreviewCell.h"

#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "ui/cells/common/DirectionalImageView.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/editor/EditorCellStyle.h"
#include "ui/views/NibLayout.h"

void RepeatPreviewCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    setClipsToBounds(false);
    setSelectionStyle(SelectionStyle::none);
    setSeparatorInset(celllook::rowSeparatorInset());
    kit::Label &title = celllook::outlet(titleLabel, "RepeatPreviewCell.titleLabel");
    title.setFont(celllook::rowFont());
    celllook::setTextColor(title);
    // The title stays empty until a binding sets it.
    title.setText(QString());
    celllook::showCheckMark(celllook::outlet(checkImageView, "RepeatPreviewCell.checkImageView"));
    celllook::showChevron(celllook::outlet(chevronImageView, "RepeatPreviewCell.chevronImageView"));
    kit::DatePicker &picker = celllook::outlet(datePicker, "RepeatPreviewCell.datePicker");
    editorcells::alignToLeadingEdge(picker);
    // The QPointer turns null when the cell is destroyed, so a late picker event is dropped
    // instead of reaching a dead cell.
    QPointer<RepeatPreviewCell> self(this);
    picker.addTarget([self] {
        if (self)
            self->datePickerValueChanged();
    }, kit::ControlEvent::valueChanged);
}

double RepeatPreviewCell::fittingHeight(double)
{
    // The offered width is ignored; the height comes from the base of 52 and the title label.
    return celllook::fittingRowHeight(rowHeight, {titleLabel.data()});
}

void RepeatPreviewCell::datePickerValueChanged()
{
    // The date is read from the picker at the moment of the event, and the lock keeps the delegate
    // alive during the call.
    if (auto owner = delegate.lock())
        owner->didChangeDate(celllook::outlet(datePicker, "RepeatPreviewCell.datePicker").date());
}

void RepeatPreviewCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("RepeatPreviewCell"), [] {
        auto *cell = new RepeatPreviewCell;
        cell->resize(375, int(rowHeight));
        auto *title = new kit::Label;
        // The expanding title takes the spare width, while the picker and the two images keep the
        // fixed sizes set below.
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *picker = new kit::DatePicker;
        picker->setDatePickerMode(kit::DatePicker::Mode::time);
        picker->setFixedSize(96, 34);
        auto *check = new kit::ImageView;
        auto *chevron = new DirectionalImageView;
        // The cast gives both pointers the same type; without it the braced list would have no
        // single element type to deduce.
        for (kit::ImageView *image : {check, static_cast<kit::ImageView *>(chevron)}) {
            image->setContentMode(kit::ContentMode::scaleAspectFit);
            image->setFixedSize(24, 24);
        }
        auto *row = new kit::StackView({title, picker, check, chevron});
        row->setAlignment(kit::StackView::Alignment::center);
        row->setSpacing(8);
        cell->contentView()->addSubview(row);
        niblayout::fill(row, 0, celllook::separatorLeft, 0, 16);
        // The outlets must be set before awakeFromNib() runs, since it looks up all four.
        cell->titleLabel = title;
        cell->datePicker = picker;
        cell->checkImageView = check;
        cell->chevronImageView = chevron;
        return cell;
    });
}
