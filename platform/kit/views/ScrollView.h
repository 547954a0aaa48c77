#pragma once

#include "platform/kit/views/EdgeInsets.h"
#include "platform/kit/views/ScrollViewDelegate.h"
#include "platform/kit/views/View.h"

#include <QPointF>
#include <QSizeF>

#include <memory>

class QAbstractScrollArea;
class QKeyEvent;
class QMouseEvent;
class QScrollBar;
class QWheelEvent;

namespace kit {

// A view whose content is larger than itself and moves under it. The content offset is
// the content point shown at the top-left corner; at rest it is minus the top and left
// insets. Content views live in contentContainer() and are placed by the subclass at
// their content position minus the offset. Vertical scrolling only.
class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    QPointF contentOffset() const { return offset_; }
    void setContentOffset(const QPointF &offset, bool animated = false);
    QSizeF contentSize() const { return contentSize_; }
    void setContentSize(const QSizeF &size);
    EdgeInsets contentInset() const { return inset_; }
    void setContentInset(const EdgeInsets &inset);
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool showsVerticalScrollIndicator() const { return showsIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool isDragging() const { return dragging_; }
    // Shows the scroll indicator for a moment, where there is one and the content scrolls.
    void flashScrollIndicators();
    bool isFlashingScrollIndicators() const;
    QScrollBar *verticalScrollIndicator() const;

    void scrollToTop(bool animated);
    // Scrolls the least needed to show `rect` (content coordinates).
    void scrollRectToVisible(const QRectF &rect, bool animated);

    // Bands of the view that something drawn over it hides (a fade at its foot). A control of
    // the content that Tab gives the keyboard to is scrolled into view, clear of these bands.
    void setKeyboardRevealInsets(const EdgeInsets &insets) { revealInsets_ = insets; }

    // The content shown now, in content coordinates.
    QRectF visibleContentRect() const;
    QSizeF viewportSize() const;
    QWidget *contentContainer() const;
    // Content coordinates to the container's and back.
    QPointF toContainer(const QPointF &contentPoint) const { return contentPoint - offset_; }
    QPointF toContent(const QPointF &containerPoint) const { return containerPoint + offset_; }

    std::shared_ptr<ScrollViewDelegate> scrollDelegate() const { return scrollDelegate_.lock(); }

    // A user drag by `dy` points, as the wheel makes one (also for tests): begins a drag
    // when none is going on, moves, and ends the drag once the wheel stays still.
    void scrollByUser(double dy);

    // Seconds of stillness that end a wheel drag.
    static constexpr double wheelIdleInterval = 0.2;
    static constexpr double scrollAnimationDuration = 0.3;
    static constexpr double scrollIndicatorFlashDuration = 1.0;

protected:
    void setScrollDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { scrollDelegate_ = std::move(delegate); }

    // The offset or the container's size changed: place the content.
    virtual void layoutContent() {}
    // Events on the content container, for subclasses (clicks, drags, hover).
    virtual bool containerMousePress(QMouseEvent *event) { (void)event; return false; }
    virtual bool containerMouseMove(QMouseEvent *event) { (void)event; return false; }
    virtual bool containerMouseRelease(QMouseEvent *event) { (void)event; return false; }
    virtual bool containerMouseDoubleClick(QMouseEvent *event) { (void)event; return false; }
    // A sideways wheel movement; answered true when used.
    virtual bool horizontalWheel(double dx, const QPointF &containerPoint)
    {
        (void)dx;
        (void)containerPoint;
        return false;
    }
    virtual bool keyPressed(QKeyEvent *event) { (void)event; return false; }
    // The item the keyboard is on (a table's highlighted row), for the focus ring.
    virtual View *focusedItemView() const { return nullptr; }
    // Called before any user scroll moves the content.
    virtual void userWillScroll() {}

    void resizeEvent(QResizeEvent *event) override;
    void layoutSubviews() override;

private:
    class Area;
    friend class Area;
    friend class AccessibleView;

    QPointF clamped(const QPointF &offset) const;
    void applyOffset(const QPointF &offset);
    void updateScrollBar();
    void scrollBarMoved(int value);
    void beginUserDrag();
    void endUserDrag();
    void wheel(QWheelEvent *event);
    void reveal(QWidget *focused);
    class FocusWatch;

    Area *area_ = nullptr;
    QPointF offset_;
    QSizeF contentSize_;
    EdgeInsets inset_;
    EdgeInsets revealInsets_;
    bool scrollEnabled_ = true;
    bool showsIndicator_ = true;
    bool dragging_ = false;
    bool updatingBar_ = false;
    unsigned wheelGeneration_ = 0;
    unsigned animationGeneration_ = 0;
    unsigned flashGeneration_ = 0;
    std::weak_ptr<ScrollViewDelegate> scrollDelegate_;
};

}  // namespace kit
