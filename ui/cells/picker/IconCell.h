#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/ImageView.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// An icon to choose; the chosen one sits on a disc of the list's colour.
class IconCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    static constexpr double nibSize = 44;
    static constexpr double iconSize = 24;
    static constexpr double ringWidth = 2.5;

    explicit IconCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    QPointer<kit::View> selectedView;
    QPointer<kit::ImageView> iconImageView;
    QPointer<kit::View> circleView;  // drawn by the nib only

    // Resizes and lays out at once, so the disc is round at every size without waiting.
    void setBounds(const QRectF &bounds);

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"IconCell",
                {{"selectedView", selectedView},
                 {"iconImageView", iconImageView},
                 {"circleView", circleView}}};
    }

    static void registerNib();

protected:
    void layoutSubviews() override;
};
