#pragma once

#include "platform/kit/CollectionViewCell.h"
#include "platform/kit/Label.h"

#include <QPointer>

// A single caption for a removing action; the owner reacts to the item's selection.
class ButtonCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    explicit ButtonCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    QPointer<kit::Label> titleLabel;

    void awakeFromNib() override;

    static void registerNib();
    void requireOutlets() const;
};
