#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/ImageView.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

// A round colour swatch with a white check mark on the chosen colour.
class CircleCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    static constexpr double nibSize = 44;

    explicit CircleCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    QPointer<kit::ImageView> checkmarkImageView;

    // Resizes and lays out at once, so the swatch is round at every size without waiting.
    void setBounds(const QRectF &bounds);

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"CircleCell",
                {{"checkmarkImageView", checkmarkImageView}}};
    }
    // A swatch bound without a colour keeps its colour between binds; a reused one starts clear.
    void prepareForReuse() override;

    static void registerNib();

protected:
    void layoutSubviews() override;
};
