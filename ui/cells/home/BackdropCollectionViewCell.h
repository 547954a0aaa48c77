#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

#include <QPointer>

// A collection cell with two backdrops behind its content: the background view, always
// shown, and the selected background view, shown over it while the cell is selected or
// highlighted. Each fills the cell.
class BackdropCollectionViewCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    explicit BackdropCollectionViewCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    kit::View *backgroundView() const { return background_; }
    // The cell takes ownership; the previous backdrop is deleted.
    void setBackgroundView(kit::View *view);
    kit::View *selectedBackgroundView() const { return selectedBackground_; }
    void setSelectedBackgroundView(kit::View *view);

    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

protected:
    void layoutSubviews() override;

private:
    void placeBackdrops();
    void updateSelectedBackdrop();

    QPointer<kit::View> background_;
    QPointer<kit::View> selectedBackground_;
};
