#pragma once

#include "platform/kit/controls/PickerView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/cells/editor/PickerCellDelegate.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

// A row holding a one-column wheel of texts (the frequency or the interval of a rule).
// The cell is its wheel's data source and delegate.
class PickerCell : public kit::TableViewCell,
                   public Accessible,
                   public kit::PickerViewDataSource,
                   public kit::PickerViewDelegate {
    Q_OBJECT
public:
    static constexpr double rowHeight = 216;

    explicit PickerCell(QWidget *parent = nullptr);
    ~PickerCell() override;

    QPointer<kit::PickerView> pickerView;
    std::weak_ptr<PickerCellDelegate> delegate;
    QStringList items;
    std::function<QString(const QString &item)> spokenItem;  // what a reader says for a row; none: its text

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override { return {"PickerCell", {{"pickerView", pickerView}}}; }
    // The wheel of a reused cell starts again from its top row.
    void prepareForReuse() override;
    double fittingHeight(double width) override;

    // Wheel data source and delegate.
    int numberOfComponents(kit::PickerView &pickerView) override;
    int numberOfRowsInComponent(kit::PickerView &pickerView, int component) override;
    std::optional<kit::AttributedString> attributedTitleForRow(kit::PickerView &pickerView, int row, int component) override;
    std::optional<QString> accessibilityTitleForRow(kit::PickerView &pickerView, int row, int component) override;
    void didSelectRow(kit::PickerView &pickerView, int row, int component) override;

    static void registerNib();

private:
    // The wheel refers to the cell weakly; this handle owns nothing and ends with the cell.
    std::shared_ptr<PickerCell> handle_;
};
