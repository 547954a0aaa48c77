#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/text/Label.h"
#include "ui/accessibility/Accessible.h"
#include "ui/cells/listsettings/TitleSubtitleCellDelegate.h"

#include <QPointer>

#include <memory>

// A section caption with an optional subtitle and an optional text button.
class TitleSubtitleCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit TitleSubtitleCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    QPointer<kit::Label> titleLabel;
    QPointer<kit::Label> subtitleLabel;
    QPointer<kit::Button> button;
    std::weak_ptr<TitleSubtitleCellDelegate> delegate;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"TitleSubtitleCell", {{"titleLabel", titleLabel}, {"subtitleLabel", subtitleLabel}, {"button", button}}};
    }
    void buttonAction();

    static void registerNib();
    void requireOutlets() const;
};
