#pragma once

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/TableViewCell.h"

#include <QPointer>

// A choice row: a title and, on the chosen row, a green check mark.
class TitleCheckCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit TitleCheckCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::Label> titleLabel;
    QPointer<kit::ImageView> checkImageView;

    void awakeFromNib() override;
    double fittingHeight(double width) override;

    static void registerNib();
};
