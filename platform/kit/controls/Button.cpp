/*
 * Shows an optional image and title side by side, chosen by the control's state. The setters store
 * values per state or layout settings and then call refresh(), which pushes the current title,
 * colour and image into the two child views and requests a new layout. The children are created on
 * first need, so code here tests the pointers directly where it must not create one.
 * intrinsicContentSize() and layoutSubviews() measure the parts in the same way, so a button given
 * its own preferred size has room for both.
 */
#include "platform/kit/controls/Button.h"

#include "platform/kit/views/FocusMark.h"

#include <cmath>

namespace kit {

Button::Button(QWidget *parent)
    : Control(parent)
{
    // Reached with Tab, not taken by a click (as on the desktop).
    setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(this, this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    refresh();
}

// Not a plain getter: the first call creates the label, even on a const button.
Label *Button::titleLabel() const
{
    if (!titleLabel_) {
        // Hidden: refresh() shows it once there is a title.
        titleLabel_ = new Label(const_cast<Button *>(this));
        markAsInternalPart(titleLabel_);
        titleLabel_->setFont(Font::systemFont(15));
        // The button places both parts itself: marked as sized, a part is not measured by Qt
        // each time it is shown, so a button off screen (a banner shown only on demand) loads no
        // font for its title until it is laid out.
        titleLabel_->setAttribute(Qt::WA_Resized);
        // The image stays above the title whichever is made first; an image view made later lands
        // on top by itself, as Qt puts a new child above its siblings.
        if (imageView_)
            titleLabel_->stackUnder(imageView_);
        titleLabel_->setVisible(false);
    }
    return titleLabel_;
}

ImageView *Button::imageView() const
{
    if (!imageView_) {
        imageView_ = new ImageView(const_cast<Button *>(this));
        markAsInternalPart(imageView_);
        imageView_->setContentMode(ContentMode::center);
        imageView_->setAttribute(Qt::WA_Resized);
        imageView_->setVisible(false);
    }
    return imageView_;
}

void Button::setTitle(const std::optional<QString> &title, ControlState state)
{
    // nullopt drops the entry for this state, while an empty string is kept as an entry of its
    // own.
    if (title)
        titles_.insert(uint(state.toInt()), *title);
    else
        titles_.remove(uint(state.toInt()));
    refresh();
}

std::optional<QString> Button::title(ControlState state) const
{
    // Looks up exactly this state, with no fallback to another one; currentTitleColor() is what
    // resolves colours for display.
    const uint raw = uint(state.toInt());
    return titles_.contains(raw) ? std::optional<QString>(titles_.value(raw)) : std::nullopt;
}

void Button::setImage(ImagePtr image, ControlState state)
{
    if (image)
        images_.insert(uint(state.toInt()), std::move(image));
    else
        images_.remove(uint(state.toInt()));
    refresh();
}

ImagePtr Button::image(ControlState state) const
{
    // Gives a null pointer when this exact state has no image.
    return images_.value(uint(state.toInt()));
}

void Button::setTitleColor(const std::optional<Color> &color, ControlState state)
{
    if (color)
        titleColors_.insert(uint(state.toInt()), *color);
    else
        titleColors_.remove(uint(state.toInt()));
    refresh();
}

std::optional<Color> Button::titleColor(ControlState state) const
{
    const uint raw = uint(state.toInt());
    return titleColors_.contains(raw) ? std::optional<Color>(titleColors_.value(raw)) : std::nullopt;
}

Color Button::currentTitleColor() const
{
    // A colour set for the state is used as it is, without fading. Otherwise the tint is faded,
    // and disabled is tested first, so a button both disabled and highlighted gets 0.35, not 0.5.
    if (auto c = resolve(titleColors_, state()))
        return *c;
    Color tint = tintColor();
    if (!isEnabled())
        return tint.withAlphaComponent(0.35);
    if (isHighlighted())
        return tint.withAlphaComponent(0.5);
    return tint;
}

void Button::setContentEdgeInsets(const EdgeInsets &insets)
{
    contentInsets_ = insets;
    refresh();
}

void Button::setImageEdgeInsets(const EdgeInsets &insets)
{
    imageInsets_ = insets;
    refresh();
}

void Button::setTitleEdgeInsets(const EdgeInsets &insets)
{
    titleInsets_ = insets;
    refresh();
}

void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    hAlign_ = alignment;
    refresh();
}

void Button::setImageTitleSpacing(double spacing)
{
    spacing_ = spacing;
    refresh();
}

void Button::stateDidChange()
{
    refresh();
}

void Button::tintColorDidChange()
{
    refresh();
}

void Button::refresh()
{
    // Each part is made when it first has something to show (most buttons have only one).
    const QString title = currentTitle().value_or(QString());
    // A label that already exists is updated even when the title is now empty, so that the old
    // text is cleared and the label hidden rather than left showing.
    if (titleLabel_ || !title.isEmpty()) {
        titleLabel()->setText(title);
        titleLabel_->setTextColor(currentTitleColor());
        titleLabel_->setVisible(!title.isEmpty());
    }
    const ImagePtr image = currentImage();
    if (imageView_ || image) {
        // A null image is passed on as well, to release the previous one.
        imageView()->setImage(image);
        imageView_->setVisible(image != nullptr);
        imageView_->setAlpha(isEnabled() ? 1.0 : 0.35);
    }
    updateGeometry();
    // The preferred size may have changed, so the parent has to place its children again, not just
    // this button its parts.
    if (auto *s = superview())
        s->setNeedsLayout();
    setNeedsLayout();
    update();
}

QSizeF Button::imageSize() const
{
    const ImagePtr img = currentImage();
    return img ? img->size() : QSizeF(0, 0);
}

QSizeF Button::titleSize() const
{
    // Reads the member, not titleLabel(), so that measuring a button without a title creates no
    // label. The text is current because refresh() sets it before asking for layout.
    return !titleLabel_ || titleLabel_->text().isEmpty() ? QSizeF(0, 0) : titleLabel_->intrinsicContentSize();
}

QSizeF Button::intrinsicContentSize() const
{
    const QSizeF i = imageSize();
    const QSizeF t = titleSize();
    // Spacing counts only between two visible parts. With a 20x20 image, a 60x18 title, spacing 6
    // and content insets of 10 at the sides and 4 above and below, the size is 106x28. Image and
    // title insets do not add to it.
    const double gap = (i.width() > 0 && t.width() > 0) ? spacing_ : 0;
    const double w = i.width() + t.width() + gap + contentInsets_.left + contentInsets_.right;
    const double h = std::max(i.height(), t.height()) + contentInsets_.top + contentInsets_.bottom;
    return QSizeF(w, h);
}

QSize Button::sizeHint() const
{
    const QSizeF s = intrinsicContentSize();
    // Rounded up, since a width of 80.2 cut to 80 would be too narrow for the title.
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void Button::layoutSubviews()
{
    const QRectF content = bounds().adjusted(contentInsets_.left, contentInsets_.top, -contentInsets_.right,
                                             -contentInsets_.bottom);
    const QSizeF i = imageSize();
    QSizeF t = titleSize();
    const double gap = (i.width() > 0 && t.width() > 0) ? spacing_ : 0;
    // The title gives way, the image never does. With 100 of content width, an image of 20, a gap
    // of 6 and no title insets, a 90 wide title is cut to 74. The floor of 0 avoids a negative
    // width when even the image does not fit.
    t.setWidth(std::min(t.width(), std::max(0.0, content.width() - i.width() - gap - titleInsets_.left - titleInsets_.right)));
    const double total = i.width() + gap + t.width();
    double x = content.left();
    // Image, gap and title move as one block. Centred in 100, a block of 86 starts 7 in from the
    // left. Here fill does not stretch anything; it behaves as center.
    switch (hAlign_) {
    case ContentHorizontalAlignment::center:
    case ContentHorizontalAlignment::fill: x = content.left() + (content.width() - total) / 2; break;
    case ContentHorizontalAlignment::left:
    case ContentHorizontalAlignment::leading: x = content.left(); break;
    case ContentHorizontalAlignment::right:
    case ContentHorizontalAlignment::trailing: x = content.right() - total; break;
    }
    const double cy = content.center().y();
    // Opposite insets move the image by their full difference and leave its size alone: left 6 and
    // right 2 shift it 4 to the right.
    if (imageView_)
        imageView_->setFrame(QRectF(x + imageInsets_.left - imageInsets_.right,
                                    cy - i.height() / 2 + imageInsets_.top - imageInsets_.bottom, i.width(), i.height()));
    // The title insets shrink or move the title's room; the title keeps its place in that room
    // by the alignment: a leading title moves by the left inset, a trailing one by minus the
    // right inset, a centred one by half their difference.
    double titleShift = 0;
    // Centred, a left inset of 8 and a right one of 2 move the title by 3.
    switch (hAlign_) {
    case ContentHorizontalAlignment::center:
    case ContentHorizontalAlignment::fill: titleShift = (titleInsets_.left - titleInsets_.right) / 2; break;
    case ContentHorizontalAlignment::left:
    case ContentHorizontalAlignment::leading: titleShift = titleInsets_.left; break;
    case ContentHorizontalAlignment::right:
    case ContentHorizontalAlignment::trailing: titleShift = -titleInsets_.right; break;
    }
    // Vertically the title moves by half the inset difference under every alignment, unlike the
    // image, which moves by all of it.
    if (titleLabel_)
        titleLabel_->setFrame(QRectF(x + i.width() + gap + titleShift,
                                     cy - t.height() / 2 + (titleInsets_.top - titleInsets_.bottom) / 2, t.width(), t.height()));
    Control::layoutSubviews();
}

}  // namespace kit
