/*
 * Keeps up to two backdrop views behind a cell's content. Each setter deletes the view it replaces
 * and has placeBackdrops() restore stacking and size, which layoutSubviews() keeps in step with
 * the cell. Changes of selection or highlight end in updateSelectedBackdrop(), the one place that
 * decides whether the selected backdrop is visible.
 */
#include "ui/cells/home/BackdropCollectionViewCell.h"

void BackdropCollectionViewCell::setBackgroundView(kit::View *view)
{
    // Without this return, setting the same view again would delete the very view being set.
    if (background_ == view)
        return;
    delete background_.data();
    background_ = view;
    placeBackdrops();
}

void BackdropCollectionViewCell::setSelectedBackgroundView(kit::View *view)
{
    if (selectedBackground_ == view)
        return;
    delete selectedBackground_.data();
    selectedBackground_ = view;
    placeBackdrops();
    // The new view may arrive while the cell is already selected or highlighted, so its visibility
    // is settled at once.
    updateSelectedBackdrop();
}

void BackdropCollectionViewCell::setSelected(bool selected)
{
    // The base class goes first, because updateSelectedBackdrop() reads the state back through
    // isSelected().
    kit::CollectionViewCell::setSelected(selected);
    updateSelectedBackdrop();
}

void BackdropCollectionViewCell::setHighlighted(bool highlighted)
{
    kit::CollectionViewCell::setHighlighted(highlighted);
    updateSelectedBackdrop();
}

void BackdropCollectionViewCell::placeBackdrops()
{
    // Bottom to top: background, selected background, content.
    if (selectedBackground_)
        insertSubview(selectedBackground_, 0);
    // Inserted at 0 after the selected background, this view pushes that one up a place; swapping
    // the two steps would hide it behind the background.
    if (background_)
        insertSubview(background_, 0);
    for (kit::View *view : {background_.data(), selectedBackground_.data()}) {
        if (view) {
            // Keeps the backdrops from taking input meant for the cell and its content.
            view->setUserInteractionEnabled(false);
            view->setFrame(bounds());
        }
    }
}

void BackdropCollectionViewCell::updateSelectedBackdrop()
{
    if (selectedBackground_)
        selectedBackground_->setHidden(!(isSelected() || isHighlighted()));
}

void BackdropCollectionViewCell::layoutSubviews()
{
    for (kit::View *view : {background_.data(), selectedBackground_.data()}) {
        if (view)
            view->setFrame(bounds());
    }
    kit::CollectionViewCell::layoutSubviews();
}
