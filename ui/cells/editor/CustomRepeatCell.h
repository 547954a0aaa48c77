#pragma once

#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// A label with its value on the right (rule rows, the version row, the home-layout row).
class CustomRepeatCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    static constexpr double rowHeight = 52;

    explicit CustomRepeatCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::Label> leftTitleLabel;
    QPointer<kit::Label> rightTitleLabel;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"CustomRepeatCell",
                {{"leftTitleLabel", leftTitleLabel},
                 {"rightTitleLabel", rightTitleLabel}}};
    }
    double fittingHeight(double width) override;

    static void registerNib();
};
