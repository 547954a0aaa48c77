#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// A choice row with a tinted icon before the title (the priority picker).
class IconTitleCheckCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit IconTitleCheckCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::ImageView> iconView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::ImageView> checkImageView;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"IconTitleCheckCell",
                {{"iconView", iconView},
                 {"titleLabel", titleLabel},
                 {"checkImageView", checkImageView}}};
    }
    double fittingHeight(double width) override;

    static void registerNib();
};
