/*
 * Declares a row with two labels that the factory creates and the binding fills. The labels are
 * guarded pointers, which turn null if a label is destroyed, so requireOutlets is worth calling
 * before each use.
 */
#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/text/Label.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// A caption with the current option as muted text.
class OptionsCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit OptionsCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    QPointer<kit::Label> titleLabel;
    QPointer<kit::Label> optionsLabel;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"OptionsCell", {{"titleLabel", titleLabel}, {"optionsLabel", optionsLabel}}};
    }

    static void registerNib();
    void requireOutlets() const;
};
