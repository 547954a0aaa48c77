#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/controls/Switch.h"
#include "ui/accessibility/Accessible.h"
#include "ui/cells/listsettings/SwitchCellDelegate.h"

#include <QPointer>

#include <memory>

// A caption of up to two lines with a switch.
class SwitchCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit SwitchCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    QPointer<kit::Label> titleLabel;
    QPointer<kit::Switch> switcher;
    std::weak_ptr<SwitchCellDelegate> delegate;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"SwitchCell", {{"titleLabel", titleLabel}, {"switcher", switcher}}};
    }
    // A reused cell starts from the switch's own on colour.
    void prepareForReuse() override;
    void toogle();

    static void registerNib();
    void requireOutlets() const;
};
