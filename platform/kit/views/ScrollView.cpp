/*
 * Moves content under a view, for the user and for the program. A private scroll area fills the
 * view and its viewport holds the content; wheel turns, bar movements, mouse events and keys
 * arrive there and are handed to the view. Movement ends in applyOffset(), which stores the
 * offset, sets the bar, has the subclass place its content and tells the delegate. Delayed work on
 * the main queue carries a generation number, so that a newer request makes an older one lapse.
 */
#include "platform/kit/views/ScrollView.h"

#include "platform/kit/views/FocusMark.h"

#include "platform/dispatch/Queue.h"
#include "platform/kit/views/ThinScrollBar.h"
#include "platform/kit/views/AccessibleView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kit {

// Turns Qt's scroll area events into calls on the owner. It does not move the content itself; the
// owner's offset is what counts, and the bar follows it.
class ScrollView::Area : public QAbstractScrollArea {
public:
    explicit Area(ScrollView *owner)
        : QAbstractScrollArea(owner), owner_(owner)
    {
        setFrameShape(QFrame::NoFrame);
        ThinScrollBar::install(this);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_Hover);
        viewport()->setMouseTracking(true);
        connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] { owner_->beginUserDrag(); });
        connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { owner_->endUserDrag(); });
    }

protected:
    // The deltas are not needed: the bar's absolute value maps straight to an offset.
    void scrollContentsBy(int, int) override { owner_->scrollBarMoved(verticalScrollBar()->value()); }
    void resizeEvent(QResizeEvent *event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        // Range and page step depend on the viewport's height, so the bar is set again before the
        // content is placed.
        owner_->updateScrollBar();
        owner_->applyOffset(owner_->offset_);
        owner_->layoutContent();
        FocusMark::placeChanged(this);
    }
    // A mouse event that the subclass uses stops here; others go on to Qt's own handling. Wheel
    // events are always taken, so Qt does not scroll the bar a second time.
    bool viewportEvent(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (owner_->containerMousePress(static_cast<QMouseEvent *>(event)))
                return true;
            break;
        case QEvent::MouseMove:
            if (owner_->containerMouseMove(static_cast<QMouseEvent *>(event)))
                return true;
            break;
        case QEvent::MouseButtonRelease:
            if (owner_->containerMouseRelease(static_cast<QMouseEvent *>(event)))
                return true;
            break;
        case QEvent::MouseButtonDblClick:
            if (owner_->containerMouseDoubleClick(static_cast<QMouseEvent *>(event)))
                return true;
            break;
        case QEvent::Wheel:
            owner_->wheel(static_cast<QWheelEvent *>(event));
            return true;
        default: break;
        }
        return QAbstractScrollArea::viewportEvent(event);
    }
    void wheelEvent(QWheelEvent *event) override { owner_->wheel(event); }
    void keyPressEvent(QKeyEvent *event) override
    {
        // A key that a control inside the content left unused (a search field's Return) came
        // to another control: the highlight the list remembers must not act on it.
        if (QWidget *focus = window()->focusWidget(); focus && focus != this && isAncestorOf(focus) && actsOnItem(event->key())) {
            event->ignore();
            return;
        }
        // Keys the subclass leaves get Qt's default: arrow and page keys move the bar, which comes
        // back through scrollContentsBy() as a user scroll.
        if (!owner_->keyPressed(event))
            QAbstractScrollArea::keyPressEvent(event);
        FocusMark::placeChanged(this);
    }

private:
    static bool actsOnItem(int key)
    {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Delete:
        case Qt::Key_Backspace: return true;
        default: return false;
        }
    }

    ScrollView *owner_;
};

// Brings a control that Tab gives the keyboard to out from under the edges of the scroll views
// it lies in. One watcher for the application; a click needs none (what is clicked is in view).
class ScrollView::FocusWatch : public QObject {
public:
    // Called by each ScrollView constructor, but makes the watcher once, and not before the
    // application object exists.
    static void install()
    {
        static FocusWatch *watch = nullptr;
        if (!watch && qApp) {
            watch = new FocusWatch;
            watch->setParent(qApp);
            qApp->installEventFilter(watch);
        }
    }

protected:
    // Watches without consuming: it returns false throughout, so the control still gets its focus
    // event.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        auto *focused = static_cast<QWidget *>(watched);
        // Goes from the inside out, so an outer scroll view measures the control where the inner
        // one has already put it.
        for (QWidget *p = focused->parentWidget(); p; p = p->parentWidget())
            if (auto *scroll = qobject_cast<ScrollView *>(p))
                scroll->reveal(focused);
        return false;
    }
};

ScrollView::ScrollView(QWidget *parent)
    : View(parent)
{
    FocusWatch::install();
    area_ = new Area(this);
    View::markAsInternalPart(area_);
    area_->setGeometry(rect());
    area_->show();
    offset_ = minimumContentOffset();
    // The ring goes round the item the keyboard is on, else round the whole view.
    QPointer<ScrollView> self(this);
    FocusMark::attach(area_, [self]() -> std::optional<FocusMark::Place> {
        if (!self)
            return std::nullopt;
        // The ring lies one point inside the item. A hidden item is passed over and the ring goes
        // round the whole view.
        if (View *item = self->focusedItemView(); item && item->isVisible())
            return FocusMark::Place{item, item->bounds().adjusted(1, 1, -1, -1), std::max(8.0, item->cornerRadius())};
        return FocusMark::Place{self.data(), self->bounds(), std::max(6.0, self->cornerRadius())};
    });
}

ScrollView::~ScrollView()
{
    // The ring stops asking this view where its items are.
    FocusMark::detach(area_);
}

QWidget *ScrollView::contentContainer() const
{
    return area_->viewport();
}

QSizeF ScrollView::viewportSize() const
{
    return QSizeF(area_->viewport()->size());
}

// Starts at the offset, so at rest with a top inset of 20 it begins at y = -20, above the content.
QRectF ScrollView::visibleContentRect() const
{
    return QRectF(offset_, viewportSize());
}

QPointF ScrollView::minimumContentOffset() const
{
    return QPointF(-inset_.left, -inset_.top);
}

QPointF ScrollView::maximumContentOffset() const
{
    const double maxY = contentSize_.height() + inset_.bottom - viewportSize().height();
    // Content 1000 high with a bottom inset of 10 in a 400 high viewport ends at 610. Content that
    // fits would give a value below the minimum; the max() then makes both ends equal, as
    // std::clamp needs low not above high.
    return QPointF(-inset_.left, std::max(maxY, -inset_.top));
}

QPointF ScrollView::clamped(const QPointF &offset) const
{
    const QPointF lo = minimumContentOffset();
    const QPointF hi = maximumContentOffset();
    // x is pinned to the left inset, which keeps scrolling vertical whatever offset is asked for.
    return QPointF(lo.x(), std::clamp(offset.y(), lo.y(), hi.y()));
}

void ScrollView::setContentSize(const QSizeF &size)
{
    if (size == contentSize_)
        return;
    contentSize_ = size;
    updateScrollBar();
    // Shrinking content can leave the offset past the new end, so it is pulled back. If the offset
    // still fits, layoutContent() is not called from here.
    const QPointF c = clamped(offset_);
    if (c != offset_)
        applyOffset(c);
}

void ScrollView::setContentInset(const EdgeInsets &inset)
{
    // Must be read before the inset changes. A view at rest stays at rest: when the top inset goes
    // from 0 to 20, the offset goes from 0 to -20. Clamping alone would keep 0 and leave the new
    // inset out of sight.
    const bool atRest = offset_ == minimumContentOffset();
    inset_ = inset;
    updateScrollBar();
    applyOffset(atRest ? minimumContentOffset() : clamped(offset_));
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    showsIndicator_ = shows;
    area_->setVerticalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ScrollView::flashScrollIndicators()
{
    auto *bar = qobject_cast<ThinScrollBar *>(area_->verticalScrollBar());
    // Nothing to show without an indicator, or when everything fits.
    if (!bar || !showsIndicator_ || bar->maximum() <= bar->minimum())
        return;
    // A second flash within the duration takes a new number, so the first timer no longer switches
    // the bar off early.
    const unsigned generation = ++flashGeneration_;
    bar->setFlashing(true);
    QPointer<ScrollView> self(this);
    dispatch::Queue::main().asyncAfter(scrollIndicatorFlashDuration, [self, generation] {
        if (!self || self->flashGeneration_ != generation)
            return;
        if (auto *b = qobject_cast<ThinScrollBar *>(self->area_->verticalScrollBar()))
            b->setFlashing(false);
    });
}

bool ScrollView::isFlashingScrollIndicators() const
{
    const auto *bar = qobject_cast<const ThinScrollBar *>(area_->verticalScrollBar());
    return bar && bar->isFlashing();
}

QScrollBar *ScrollView::verticalScrollIndicator() const
{
    return area_->verticalScrollBar();
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    const QPointF target = clamped(offset);
    // Any new call, animated or not, cancels the steps still waiting from an earlier animation.
    const unsigned generation = ++animationGeneration_;
    if (!animated || target == offset_) {
        applyOffset(target);
        return;
    }
    // Eased steps on the main queue, so a virtual clock drives them in tests.
    constexpr int steps = 10;
    const QPointF start = offset_;
    QPointer<ScrollView> self(this);
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        // Fast at first, then slowing. From 0 to 100 the first step lands on 19, the fifth on 75
        // after 0.15 seconds, and the tenth on exactly 100.
        const double eased = 1 - (1 - t) * (1 - t);
        dispatch::Queue::main().asyncAfter(scrollAnimationDuration * t, [self, generation, start, target, eased, i] {
            if (!self || self->animationGeneration_ != generation)
                return;
            // Clamped again at each step, because the content size or insets may have changed
            // since the animation began.
            self->applyOffset(self->clamped(start + (target - start) * eased));
            // The delegate hears of the end only from the last step; a cancelled animation, or one
            // already at its target, does not report.
            if (i == steps) {
                if (auto d = self->scrollDelegate())
                    d->scrollViewDidEndScrollingAnimation(*self);
            }
        });
    }
}

// Does no clamping itself. Bar and content are brought in line before the delegate is called, so
// it sees a consistent view. Layout runs even if the offset is the same, as the viewport may have
// changed, but the delegate is told only of real movement.
void ScrollView::applyOffset(const QPointF &offset)
{
    const bool moved = offset != offset_;
    offset_ = offset;
    updateScrollBar();
    layoutContent();
    FocusMark::placeChanged(area_);
    if (moved) {
        if (auto d = scrollDelegate())
            d->scrollViewDidScroll(*this);
    }
}

void ScrollView::scrollToTop(bool animated)
{
    setContentOffset(minimumContentOffset(), animated);
}

void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    const QRectF visible = visibleContentRect();
    QPointF target = offset_;
    if (rect.top() < visible.top())
        target.setY(rect.top());
    else if (rect.bottom() > visible.bottom())
        target.setY(std::min(rect.top(), rect.bottom() - visible.height()));
    setContentOffset(target, animated);
}

void ScrollView::reveal(QWidget *focused)
{
    // The list's own keyboard widget shows its highlighted row itself.
    QWidget *content = contentContainer();
    if (!content->isAncestorOf(focused) || !scrollEnabled_)
        return;
    // mapTo() gives the place in the container; adding the offset turns it into content
    // coordinates, to compare with the visible rect.
    const QRectF shown = QRectF(focused->mapTo(content, QPoint(0, 0)), QSizeF(focused->size())).translated(offset_);
    const QRectF clear = visibleContentRect().adjusted(0, revealInsets_.top, 0, -revealInsets_.bottom);
    QPointF target = offset_;
    if (shown.top() < clear.top())
        target.setY(shown.top() - revealInsets_.top);
    else if (shown.bottom() > clear.bottom())
        target.setY(std::min(shown.top() - revealInsets_.top, shown.bottom() + revealInsets_.bottom - viewportSize().height()));
    if (target != offset_)
        applyOffset(clamped(target));
}

void ScrollView::updateScrollBar()
{
    QScrollBar *bar = area_->verticalScrollBar();
    const double range = maximumContentOffset().y() - minimumContentOffset().y();
    // Setting range or value makes the bar call back into scrollBarMoved(). Without this flag that
    // would count as a user scroll and replace a fractional offset with the bar's rounded value.
    updatingBar_ = true;
    // The bar counts from 0 at the minimum offset. The range is rounded up so that a fractional
    // end can still be reached.
    bar->setRange(0, int(std::ceil(std::max(0.0, range))));
    bar->setPageStep(std::max(1, int(viewportSize().height())));
    bar->setSingleStep(20);
    bar->setValue(int(std::lround(offset_.y() - minimumContentOffset().y())));
    updatingBar_ = false;
}

void ScrollView::scrollBarMoved(int value)
{
    if (updatingBar_)
        return;
    // With scrolling off, the bar has already moved, so it is set back to the offset.
    if (!scrollEnabled_) {
        updateScrollBar();
        return;
    }
    userWillScroll();
    // Reverses the mapping in updateScrollBar(): with a top inset of 20, bar value 50 is offset
    // 30.
    applyOffset(clamped(QPointF(offset_.x(), minimumContentOffset().y() + value)));
}

void ScrollView::beginUserDrag()
{
    // Wheel events call this for each movement, so calls during a drag do nothing and the delegate
    // hears of one beginning.
    if (dragging_)
        return;
    dragging_ = true;
    // Stops a running animation, whose next step would otherwise pull the content away from the
    // user.
    ++animationGeneration_;
    userWillScroll();
    if (auto d = scrollDelegate())
        d->scrollViewWillBeginDragging(*this);
}

void ScrollView::endUserDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    if (auto d = scrollDelegate())
        d->scrollViewDidEndDragging(*this, false);
}

void ScrollView::scrollByUser(double dy)
{
    if (!scrollEnabled_)
        return;
    beginUserDrag();
    applyOffset(clamped(offset_ + QPointF(0, dy)));
    // Each movement puts off the end of the drag. With events at 0 and 0.1 seconds, the timer at
    // 0.2 finds a newer number and does nothing; the one at 0.3 ends the drag.
    const unsigned generation = ++wheelGeneration_;
    QPointer<ScrollView> self(this);
    dispatch::Queue::main().asyncAfter(wheelIdleInterval, [self, generation] {
        if (self && self->wheelGeneration_ == generation)
            self->endUserDrag();
    });
}

void ScrollView::wheel(QWheelEvent *event)
{
    // Accepted even at the end of the content or with scrolling off, so the wheel does not move a
    // scroll view further out.
    event->accept();
    QPointF delta = event->pixelDelta();
    // Devices without pixel deltas report angles, 120 for one notch of a usual wheel, which
    // becomes 48 points.
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 120.0 * 48.0;
    // A mostly sideways movement goes to the subclass alone, and its vertical part is dropped.
    if (std::abs(delta.x()) > std::abs(delta.y())) {
        horizontalWheel(-delta.x(), event->position());
        return;
    }
    if (delta.y() != 0)
        scrollByUser(-delta.y());
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    // A changed size reaches Area::resizeEvent(), which updates the bar and places the content.
    area_->setGeometry(rect());
    View::resizeEvent(event);
}

void ScrollView::layoutSubviews()
{
    area_->setGeometry(rect());
    View::layoutSubviews();
}

}  // namespace kit
