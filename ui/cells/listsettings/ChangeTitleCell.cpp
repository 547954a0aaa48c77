/*
 * Runs the in-place editing of a name. Selection drives it: setSelected unlocks and focuses the
 * field when the row is really chosen, and otherwise locks it and ends editing. The cell is also
 * the field's delegate and passes begin, end, return and text changes on to its owner, which it
 * holds weakly, so the events go nowhere once the owner is gone. awakeFromNib has to run before
 * the first selection, because it installs that delegate and locks the field.
 */
#include "ui/cells/listsettings/ChangeTitleCell.h"

#include "platform/kit/lists/CollectionView.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/listsettings/ListSettingsCellFonts.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QLineEdit>

#include <limits>

// The shared pointer owns a dummy int but points at this cell, so the field can hold a weak
// reference without the pointer ever deleting the cell, whose lifetime stays with its widget
// parent.
ChangeTitleCell::ChangeTitleCell(QWidget *parent)
    : kit::CollectionViewCell(parent),
      asFieldDelegate_(std::make_shared<int>(0), static_cast<kit::TextFieldDelegate *>(this))
{
}

void ChangeTitleCell::requireOutlets() const
{
    celllook::requireOutlets("ChangeTitleCell", {titleLabel, textField});
}

void ChangeTitleCell::awakeFromNib()
{
    kit::CollectionViewCell::awakeFromNib();
    requireOutlets();
    const kit::Color text = uistyle::asset(QStringLiteral("textColor"));
    titleLabel->setFont(celllook::rowFont());
    titleLabel->setTextColor(text);
    textField->setFont(listsettingsfonts::name());
    textField->setTextColor(text);
    textField->setTintColor(text);
    // A name of any length is taken as typed or pasted.
    textField->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // The field starts locked and stays so until setSelected finds the row chosen.
    textField->setUserInteractionEnabled(false);
    textField->setDelegate(asFieldDelegate_);
    textField->setText(QString());
}

namespace {

// The arrows walking over the row select it on their way; only a click or Return chooses it.
bool walkedOnto(const QWidget *cell)
{
    // The nearest enclosing collection view decides. A cell outside any list gives false, so
    // selecting it counts as choosing it.
    for (const QWidget *p = cell->parentWidget(); p; p = p->parentWidget())
        if (const auto *list = qobject_cast<const kit::CollectionView *>(p))
            return list->isWalkingHighlight();
    return false;
}

}  // namespace

void ChangeTitleCell::setSelected(bool selected)
{
    kit::CollectionViewCell::setSelected(selected);
    requireOutlets();
    const bool chosen = selected && !walkedOnto(this);
    // The field has to be unlocked before it takes focus, because textFieldShouldBeginEditing
    // refuses a locked one.
    textField->setUserInteractionEnabled(chosen);
    // Focusing on deselection too would start editing again right after a save or cancel.
    if (chosen)
        textField->becomeFirstResponder();
    else
        textField->resignFirstResponder();
}

bool ChangeTitleCell::textFieldShouldBeginEditing(kit::TextField &field)
{
    // A locked field must not start editing through the keyboard focus either.
    return field.isUserInteractionEnabled();
}

void ChangeTitleCell::textFieldDidBeginEditing(kit::TextField &)
{
    if (auto d = delegate.lock())
        d->didBeginEditing();
}

void ChangeTitleCell::textFieldDidEndEditing(kit::TextField &)
{
    if (auto d = delegate.lock())
        d->didEndEditing();
}

// With an empty name Return does nothing: editing goes on and the owner is not told. Otherwise
// focus is given up first, so that didReturn comes after the end of editing.
bool ChangeTitleCell::textFieldShouldReturn(kit::TextField &field)
{
    if (field.text().isEmpty())
        return false;
    field.resignFirstResponder();
    if (auto d = delegate.lock())
        d->didReturn();
    return true;
}

bool ChangeTitleCell::shouldChangeCharactersIn(kit::TextField &field, kit::TextRange range, const QString &replacement)
{
    // The edit is not in the field yet, so its result is worked out on a copy. Replacing range 0,
    // 4 of "Home" with nothing gives an empty text and reports true; replacing it with "A" reports
    // false. Returning true then lets the field make the edit.
    const QString result = QString(field.text()).replace(range.location, range.length, replacement);
    if (auto d = delegate.lock())
        d->didChangeText(result.isEmpty());
    return true;
}

void ChangeTitleCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("ChangeTitleCell"), [] {
        auto *cell = new ChangeTitleCell;
        cell->resize(400, 96);
        auto *title = new kit::Label;
        auto *field = new kit::TextField;
        field->setTranslatesAutoresizingMaskIntoConstraints(false);
        title->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::View *content = cell->contentView();
        content->addSubview(title);
        content->addSubview(field);
        // Nothing ties the field to the bottom edge. Of the 96 height, 12 + 8 + 40 = 60 is fixed,
        // which leaves 36 for the caption and the space below the field.
        kit::LayoutConstraint::activate({
            title->topAnchor().constraint(content->topAnchor(), 12),
            title->leadingAnchor().constraint(content->leadingAnchor(), 24),
            title->trailingAnchor().constraint(content->trailingAnchor(), -24),
            field->topAnchor().constraint(title->bottomAnchor(), 8),
            // The line's own text margin brings the name in line with the caption.
            field->leadingAnchor().constraint(content->leadingAnchor(), 22),
            field->trailingAnchor().constraint(content->trailingAnchor(), -24),
            field->heightAnchor().constraintEqualToConstant(40),
        });
        cell->titleLabel = title;
        cell->textField = field;
        return cell;
    });
}
