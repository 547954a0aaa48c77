/*
 * Shows a list of texts as a one-column wheel. The cell answers the wheel's questions from `items`
 * and `spokenItem` and passes a chosen row on to its own delegate. The factory sets the wheel
 * outlet first, then awakeFromNib() connects the wheel to the cell; whoever changes `items` later
 * reloads the wheel afterwards.
 */
#include "ui/cells/editor/PickerCell.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/lists/ContentFocusChain.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/editor/EditorCellStyle.h"

// The deleter does nothing, because the shared pointer exists only to hand out weak pointers to
// the cell; a default deleter would destroy the cell a second time.
PickerCell::PickerCell(QWidget *parent)
    : kit::TableViewCell(parent), handle_(this, [](PickerCell *) {})
{
}

PickerCell::~PickerCell()
{
    // Expires the wheel's weak pointers while the cell is still whole, before its members and base
    // classes are torn down.
    handle_.reset();
}

void PickerCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    kit::PickerView &wheel = celllook::outlet(pickerView, "PickerCell.pickerView");
    wheel.setDataSource(std::weak_ptr<kit::PickerViewDataSource>(handle_));
    wheel.setDelegate(std::weak_ptr<kit::PickerViewDelegate>(handle_));
}

void PickerCell::prepareForReuse()
{
    kit::TableViewCell::prepareForReuse();
    items.clear();
    spokenItem = nullptr;
    // The reload follows the clearing, so the wheel asks again and finds no rows. A cell whose
    // wheel is gone is passed over here, without going through celllook::outlet().
    if (pickerView)
        pickerView->reloadAllComponents();
}

double PickerCell::fittingHeight(double)
{
    return rowHeight;
}

int PickerCell::numberOfComponents(kit::PickerView &)
{
    return 1;
}

int PickerCell::numberOfRowsInComponent(kit::PickerView &, int)
{
    return int(items.size());
}

std::optional<kit::AttributedString> PickerCell::attributedTitleForRow(kit::PickerView &, int row, int)
{
    // Valid rows run from 0 to size - 1: with 3 items, row 3 ends in the fatal error. The wheel
    // must therefore be reloaded whenever `items` shrinks.
    if (row < 0 || row >= items.size())
        foundation::fatalError(QStringLiteral("PickerCell asked for row %1 of %2").arg(row).arg(items.size()));
    kit::TextAttributes attributes;
    attributes.font = editorcells::footnoteFont();
    return kit::AttributedString(items[row], attributes);
}

std::optional<QString> PickerCell::accessibilityTitleForRow(kit::PickerView &, int row, int)
{
    // Without a spoken form the row is read by its plain text. A row out of range also returns
    // nothing here, while the title method treats it as fatal.
    if (!spokenItem || row < 0 || row >= items.size())
        return std::nullopt;
    return spokenItem(items[row]);
}

void PickerCell::didSelectRow(kit::PickerView &, int row, int)
{
    // Locking keeps the delegate alive for the length of the call; once it is gone, the choice is
    // dropped.
    if (auto owner = delegate.lock())
        owner->didSelectItem(row, *this);
}

void PickerCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("PickerCell"), [] {
        auto *cell = new PickerCell;
        cell->resize(375, int(rowHeight));
        auto *wheel = new kit::PickerView;
        kit::View *content = cell->contentView();
        content->addSubview(wheel);
        wheel->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::LayoutConstraint::activate({
            wheel->leadingAnchor().constraint(content->leadingAnchor(), 16),
            wheel->trailingAnchor().constraint(content->trailingAnchor(), -16),
            wheel->topAnchor().constraint(content->topAnchor()),
            wheel->bottomAnchor().constraint(content->bottomAnchor()),
        });
        // The wheel opens under the row it sets: Tab goes from the rows into it.
        kit::setTabStopFollowsList(wheel);
        cell->pickerView = wheel;
        return cell;
    });
}
