#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/text/Label.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// A single caption for a removing action; the owner reacts to the item's selection.
class ButtonCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit ButtonCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    QPointer<kit::Label> titleLabel;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override { return {"ButtonCell", {{"titleLabel", titleLabel}}}; }

    static void registerNib();
    void requireOutlets() const;
};
