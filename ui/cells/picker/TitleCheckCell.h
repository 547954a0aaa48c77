/*
 * Declares a choice row whose two outlets are filled by the nib factory, styled on loading and
 * then written by a binding. The cell keeps no chosen state of its own.
 */
#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// A choice row: a title and, on the chosen row, a green check mark.
class TitleCheckCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit TitleCheckCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    // A QPointer does not own its widget and turns null when that widget is destroyed.
    QPointer<kit::Label> titleLabel;
    QPointer<kit::ImageView> checkImageView;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"TitleCheckCell",
                {{"titleLabel", titleLabel},
                 {"checkImageView", checkImageView}}};
    }
    double fittingHeight(double width) override;

    static void registerNib();
};
