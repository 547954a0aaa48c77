/*
 * Backs a collection cell with one content view that fills it, and keeps selected and highlighted
 * flags whose setters repaint the cell.
 */
#include "platform/kit/lists/CollectionViewCell.h"

namespace kit {

CollectionViewCell::CollectionViewCell(QWidget *parent)
    : CollectionReusableView(parent), contentView_(new View)
{
    addSubview(contentView_);
    setAttribute(Qt::WA_Hover);
}

void CollectionViewCell::prepareForReuse()
{
    // Goes through the virtual setters, so a look that a subclass draws for these states is
    // cleared too.
    setSelected(false);
    setHighlighted(false);
    setAlpha(1.0);
}

void CollectionViewCell::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    update();
}

void CollectionViewCell::layoutSubviews()
{
    contentView_->setFrame(bounds());
    View::layoutSubviews();
}

}  // namespace kit
