#pragma once

#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/cells/editor/RepeatPreviewCellDelegate.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

#include <memory>

// A repeat choice: title, an optional inline time picker, a check mark and an optional chevron.
class RepeatPreviewCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    static constexpr double rowHeight = 52;

    explicit RepeatPreviewCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::Label> titleLabel;
    QPointer<kit::DatePicker> datePicker;
    QPointer<kit::ImageView> checkImageView;
    QPointer<kit::ImageView> chevronImageView;
    std::weak_ptr<RepeatPreviewCellDelegate> delegate;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"RepeatPreviewCell",
                {{"titleLabel", titleLabel},
                 {"datePicker", datePicker},
                 {"checkImageView", checkImageView},
                 {"chevronImageView", chevronImageView}}};
    }
    double fittingHeight(double width) override;
    // The picker's value-changed event: tells the delegate, when it is still there.
    void datePickerValueChanged();

    static void registerNib();
};
