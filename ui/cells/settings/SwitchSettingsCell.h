/*
 * Declares a switch row and the binding that fills it. The binding copies the title, the switch
 * state and the delegate into the cell; later flips travel from the switch through toogle() to the
 * delegate.
 */
#pragma once

#include "platform/kit/text/Label.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/settings/SwitchSettingsCellDelegate.h"
#include "ui/cells/settings/SwitchSettingsCellViewModel.h"

#include <QPointer>

#include <memory>

// A settings row with a switch. A flip is reported to the delegate without the new state;
// the cell changes no setting itself.
class SwitchSettingsCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit SwitchSettingsCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::Label> titleLabel;
    QPointer<kit::Switch> switcher;
    // Weak, so the cell does not keep its owner alive; toogle() locks it for the length of the
    // call.
    std::weak_ptr<SwitchSettingsCellDelegate> delegate;

    void awakeFromNib() override;
    // The switch's action.
    void toogle();

    AccessibleMirror accessibleMirror() const override
    {
        return {"SwitchSettingsCell",
                {{"titleLabel", titleLabel},
                 {"switcher", switcher}}};
    }

    static void registerNib();
};

class SwitchSettingsCellBinding : public ICellBinding<SwitchSettingsCell> {
public:
    // With no delegate given, the row still shows its state but its flips reach nobody.
    explicit SwitchSettingsCellBinding(SwitchSettingsCellViewModel viewModel = {},
                                       std::shared_ptr<SwitchSettingsCellDelegate> delegate = nullptr)
        : viewModel(std::move(viewModel)), delegate(std::move(delegate)) {}

    SwitchSettingsCellViewModel viewModel;
    // Held strongly, unlike in the cell: the owner lives at least as long as this binding, and an
    // owner that also keeps the binding would form a cycle.
    std::shared_ptr<SwitchSettingsCellDelegate> delegate;

    void bind(SwitchSettingsCell &cell) const override;
};
