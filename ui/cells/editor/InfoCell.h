#pragma once

#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// A muted explanation (the description of a repeat rule), wrapped on as many lines as it needs.
class InfoCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    static constexpr double verticalMargin = 12;
    static constexpr double horizontalMargin = 24;

    explicit InfoCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::Label> titleLabel;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override { return {"InfoCell", {{"titleLabel", titleLabel}}}; }
    double fittingHeight(double width) override;

    static void registerNib();
};
