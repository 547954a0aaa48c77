#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// A list to choose: its icon in its colour, its name, and a check mark on the current list.
class ListPreviewCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit ListPreviewCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::ImageView> iconView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::ImageView> checkImageView;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"ListPreviewCell",
                {{"iconView", iconView},
                 {"titleLabel", titleLabel},
                 {"checkImageView", checkImageView}}};
    }
    double fittingHeight(double width) override;

    static void registerNib();
};
