/*
 * Declares the cell that holds an item's content view and its selected and highlighted state, with
 * virtual setters so that subclasses can change their look along with it.
 */
#pragma once

#include "platform/kit/lists/CollectionReusableView.h"

namespace kit {

// One item of a collection view; content goes into contentView().
class CollectionViewCell : public CollectionReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget *parent = nullptr);

    View *contentView() const { return contentView_; }
    void prepareForReuse() override;

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

protected:
    void layoutSubviews() override;

private:
    // Added as a subview in the constructor; layoutSubviews() keeps it at the cell's bounds.
    View *contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace kit
