#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextFieldDelegate.h"
#include "ui/accessibility/Accessible.h"
#include "ui/cells/listsettings/ChangeTitleCellDelegate.h"

#include <QPointer>

#include <memory>

// The list's name, edited in place. The field takes input only while the cell is selected:
// selecting the cell starts editing, deselecting it ends editing and locks the field.
class ChangeTitleCell : public kit::CollectionViewCell, public kit::TextFieldDelegate, public Accessible {
    Q_OBJECT
public:
    explicit ChangeTitleCell(QWidget *parent = nullptr);

    QPointer<kit::Label> titleLabel;
    QPointer<kit::TextField> textField;
    std::weak_ptr<ChangeTitleCellDelegate> delegate;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"ChangeTitleCell", {{"titleLabel", titleLabel}, {"textField", textField}}};
    }
    void setSelected(bool selected) override;

    bool textFieldShouldBeginEditing(kit::TextField &field) override;
    void textFieldDidBeginEditing(kit::TextField &field) override;
    void textFieldDidEndEditing(kit::TextField &field) override;
    bool textFieldShouldReturn(kit::TextField &field) override;
    bool shouldChangeCharactersIn(kit::TextField &field, kit::TextRange range, const QString &replacement) override;

    static void registerNib();
    void requireOutlets() const;

private:
    // Keeps the weak reference the text field holds to this cell alive as long as the cell.
    std::shared_ptr<kit::TextFieldDelegate> asFieldDelegate_;
};
