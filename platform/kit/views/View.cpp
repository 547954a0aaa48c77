/*
 * Gives QWidget a tree of views with frames, constraints, inherited appearance and painted
 * backgrounds. Subviews come and go through addSubview() and removeWidgetFromSuperview(), which
 * keep the hidden state, refresh the traits and tell the observer. A need for layout is noted by
 * setNeedsLayout(); one posted event then leads through layoutIfNeeded() and layoutSubviews() to
 * applyConstraints(), which solves the frames of the direct subviews and applies them. A resize
 * takes the same path at once, without the event. The look is stored by setters and drawn in
 * paintEvent(): background, border, then content.
 */
#include "platform/kit/views/View.h"

#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

#include "platform/kit/application/Device.h"
#include "platform/kit/application/SystemAppearance.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <map>
#include <optional>

namespace kit {
namespace {

// A corner of the continuous curve, from a side to the next, clockwise: `corner` is where the
// sides meet, `back` points along the side the path comes from and `on` along the one it goes
// to. The curve leaves each side 1.52866 radii from the corner, in three cubic pieces that bend
// ever more sharply towards the middle of the corner, the pieces symmetric about its diagonal.
void addContinuousCorner(QPainterPath &path, QPointF corner, QPointF back, QPointF on, double r)
{
    // Both u and v count radii away from the corner, u back along the incoming side and v on along
    // the outgoing one, so the same constants serve every corner and size. The opening lineTo
    // draws the straight part of the side, so the path needs a current point before the call.
    const auto at = [&](double u, double v) { return corner + back * (u * r) + on * (v * r); };
    path.lineTo(at(1.52866483, 0));
    path.cubicTo(at(1.08849323, 0), at(0.86840689, 0), at(0.63149399, 0.07491100));
    path.cubicTo(at(0.37282392, 0.16905899), at(0.16905899, 0.37282392), at(0.07491100, 0.63149399));
    path.cubicTo(at(0, 0.86840689), at(0, 1.08849323), at(0, 1.52866483));
}

// In a box of 40 by 40 a radius of 20 comes down to 20 / 1.52866, about 13.1, where the curves of
// two neighbouring corners just meet.
QPainterPath continuousCornersPath(const QRectF &r, double radius, CornerMask corners)
{
    // The curve takes 1.52866 radii of each side: a radius too large for the sides is made
    // smaller, so two corners never overlap.
    const double rad = std::min({radius, r.width() / 2 / 1.52866483, r.height() / 2 / 1.52866483});
    QPainterPath path;
    const QPointF left(-1, 0), right(1, 0), up(0, -1), down(0, 1);
    // Starts past the top left corner, which is drawn last and ends at this same point.
    path.moveTo(r.left() + (corners.testFlag(Corner::minXMinY) ? 1.52866483 * rad : 0), r.top());
    const auto corner = [&](Corner which, QPointF point, QPointF back, QPointF on) {
        if (corners.testFlag(which))
            addContinuousCorner(path, point, back, on, rad);
        else
            path.lineTo(point);
    };
    corner(Corner::maxXMinY, r.topRight(), left, down);
    corner(Corner::maxXMaxY, r.bottomRight(), up, left);
    corner(Corner::minXMaxY, r.bottomLeft(), right, up);
    corner(Corner::minXMinY, r.topLeft(), down, right);
    path.closeSubpath();
    return path;
}


// An id registered with Qt, so event() can tell the posted layout request from Qt's own events.
const QEvent::Type layoutEventType = QEvent::Type(QEvent::registerEventType());
const char *const internalProperty = "kitInternalSubview";

// Hooks for the whole process, both optional: without a test every widget counts as off screen,
// and without an observer nobody is told of changes.
View::OnScreenTest onScreenTest = nullptr;
View::HierarchyObserver hierarchyObserver = nullptr;

bool inWindowOnScreen(const QWidget *w)
{
    return onScreenTest && onScreenTest(w);
}

void tellHierarchyChange(QWidget *subtree, bool wasOnScreen, bool isOnScreen)
{
    if (hierarchyObserver)
        hierarchyObserver(subtree, wasOnScreen, isOnScreen);
}

// A child that was never shown is hidden as well; the first flag tells a hide that was asked for
// from that starting state.
bool isExplicitlyHidden(const QWidget *w)
{
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

// A plain widget has no traits: it is repainted, and the parent's traits pass through it unchanged
// to the views further down.
void updateTraitsBelow(QWidget *w, const TraitCollection &parentTraits)
{
    if (auto *v = dynamic_cast<View *>(w)) {
        v->updateTraitsInSubtree(parentTraits);
        return;
    }
    w->update();
    for (QObject *child : w->children()) {
        if (auto *cw = qobject_cast<QWidget *>(child); cw && !cw->isWindow())
            updateTraitsBelow(cw, parentTraits);
    }
}

QRectF frameOf(const QWidget *w)
{
    // A view's own frame leaves out its translation, so a view in the middle of a shake is laid
    // out by its resting place.
    if (auto *v = dynamic_cast<const View *>(w))
        return v->frame();
    return QRectF(w->geometry());
}

// Leading and trailing are plain left and right here, whatever the layout direction. An empty
// result means there is nothing to measure, and the rule is skipped.
std::optional<double> edge(const QRectF &r, LayoutAttribute a)
{
    switch (a) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading: return r.left();
    case LayoutAttribute::right:
    case LayoutAttribute::trailing: return r.left() + r.width();
    case LayoutAttribute::top: return r.top();
    case LayoutAttribute::bottom: return r.top() + r.height();
    case LayoutAttribute::width: return r.width();
    case LayoutAttribute::height: return r.height();
    case LayoutAttribute::centerX: return r.left() + r.width() / 2;
    case LayoutAttribute::centerY: return r.top() + r.height() / 2;
    case LayoutAttribute::notAnAttribute: return std::nullopt;
    }
    return std::nullopt;
}

bool isHorizontal(LayoutAttribute a)
{
    switch (a) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
    case LayoutAttribute::width:
    case LayoutAttribute::centerX: return true;
    default: return false;
    }
}

// What the constraints say about one axis of one view.
struct Axis {
    // An empty slot has priority -1, so the first rule with a priority of 0 or more fills it.
    std::optional<double> minEdge, maxEdge, size, center;
    float minP = -1, maxP = -1, sizeP = -1, centerP = -1;

    void set(LayoutAttribute a, double value, float priority)
    {
        auto put = [&](std::optional<double> &slot, float &p) {
            // Widths of 100 at priority 750 and 80 at 500 leave 100, in whichever order they come.
            // Between equal priorities the later rule wins.
            if (priority >= p) {
                slot = value;
                p = priority;
            }
        };
        switch (a) {
        case LayoutAttribute::left:
        case LayoutAttribute::leading:
        case LayoutAttribute::top: put(minEdge, minP); break;
        case LayoutAttribute::right:
        case LayoutAttribute::trailing:
        case LayoutAttribute::bottom: put(maxEdge, maxP); break;
        case LayoutAttribute::width:
        case LayoutAttribute::height: put(size, sizeP); break;
        case LayoutAttribute::centerX:
        case LayoutAttribute::centerY: put(center, centerP); break;
        case LayoutAttribute::notAnAttribute: break;
        }
    }
    bool any() const { return minEdge || maxEdge || size || center; }

    // Origin and length on this axis; `natural` is the length to use when nothing fixes it.
    std::pair<double, double> solve(double currentOrigin, double currentLength, std::optional<double> natural) const
    {
        const double fallback = natural.value_or(currentLength);
        // The first combination that fits decides, and whatever it does not use is ignored. Edges
        // at 10 and 110 give origin 10 and length 100, whatever the size says; a centre of 50 with
        // a size of 20 gives origin 40. Crossed edges give a negative length, which
        // applyConstraints() cuts to 0.
        if (minEdge && maxEdge)
            return {*minEdge, *maxEdge - *minEdge};
        if (minEdge && size)
            return {*minEdge, *size};
        if (maxEdge && size)
            return {*maxEdge - *size, *size};
        if (center && size)
            return {*center - *size / 2, *size};
        // With one edge or the centre alone, the length is the natural one, or the present one
        // when there is none.
        if (minEdge)
            return {*minEdge, fallback};
        if (maxEdge)
            return {*maxEdge - fallback, fallback};
        if (center)
            return {*center - fallback / 2, fallback};
        // A size alone changes the length and leaves the view where it stands.
        if (size)
            return {currentOrigin, *size};
        return {currentOrigin, currentLength};
    }
};

}  // namespace

View::View(QWidget *parent)
    : QWidget(parent)
{
    AccessibleView::install();
    // A view starts with an empty frame, not the window size Qt gives a widget without a parent:
    // a bare view set as a table's footer must add no height.
    if (!parent)
        setGeometry(0, 0, 0, 0);
    // Qt leaves a child hidden when it is created under a parent that is already showing, so the
    // view shows itself.
    if (parent && !isExplicitlyHidden(this))
        show();
}

View::~View()
{
    // The parts of derived classes are already destroyed here, so the owner can no longer reach
    // them through this view.
    if (owner_)
        owner_->viewDestroyed();
    // Anyone still holding one of these constraints sees it as inactive from now on.
    for (const auto &c : constraints_)
        c->active_ = false;
}

// ---------------------------------------------------------------- hierarchy

void View::addSubview(QWidget *w)
{
    if (!w || w == this)
        return;
    // The old parent is left first, so that its constraints on the view are let go and it is laid
    // out again. An observer therefore hears of a move between parents twice, as a leaving and as
    // an arrival.
    if (w->parentWidget() && w->parentWidget() != this)
        removeWidgetFromSuperview(w);
    const bool wasOnScreen = inWindowOnScreen(w);
    if (w->parentWidget() != this) {
        // A change of parent hides the widget, so its state is read beforehand and put back
        // afterwards. Meanwhile reparenting_ keeps setVisible() from taking this for a wish of the
        // caller and changing explicitlyHidden_.
        const bool hidden = isExplicitlyHidden(w);
        auto *v = dynamic_cast<View *>(w);
        if (v)
            v->reparenting_ = true;
        w->setParent(this);
        w->setVisible(!hidden);
        if (v)
            v->reparenting_ = false;
    }
    // This also holds for a view that was here already: adding it again brings it to the front.
    w->raise();
    updateTraitsBelow(w, traitCollection());
    tellHierarchyChange(w, wasOnScreen, inWindowOnScreen(w));
    setNeedsLayout();
}

void View::insertSubview(QWidget *w, int index)
{
    addSubview(w);
    QList<QWidget *> order = subviews();
    // The index counts the other subviews and is held within their number. With A, B, C and index
    // 1 the order becomes A, w, B, C; raising each in turn then builds that stacking from the back
    // to the front.
    order.removeAll(w);
    order.insert(std::clamp<qsizetype>(index, 0, order.size()), w);
    for (QWidget *s : order)
        s->raise();
}

void View::insertSubview(QWidget *w, QWidget *belowSubview)
{
    addSubview(w);
    // When the neighbour is not a subview of this view, w stays in front, where addSubview() put
    // it.
    if (belowSubview && belowSubview != w && belowSubview->parentWidget() == this)
        w->stackUnder(belowSubview);
}

void View::insertSubviewAbove(QWidget *w, QWidget *aboveSubview)
{
    addSubview(w);
    if (!aboveSubview || aboveSubview == w || aboveSubview->parentWidget() != this)
        return;
    // QWidget can go under a sibling but has no call to go above one, so the whole order is raised
    // anew. The view is taken out before its neighbour is looked up, since that can shift the
    // neighbour's index.
    QList<QWidget *> order = subviews();
    order.removeAll(w);
    order.insert(order.indexOf(aboveSubview) + 1, w);
    for (QWidget *s : order)
        s->raise();
}

void View::bringSubviewToFront(QWidget *w)
{
    if (w && w->parentWidget() == this)
        w->raise();
}

void View::sendSubviewToBack(QWidget *w)
{
    if (w && w->parentWidget() == this)
        w->lower();
}

void View::removeWidgetFromSuperview(QWidget *w)
{
    QWidget *old = w ? w->parentWidget() : nullptr;
    if (!old)
        return;
    const bool wasOnScreen = inWindowOnScreen(w);
    // Constraints that tie the view to its old surroundings go with the move.
    for (QWidget *h = old; h; h = h->parentWidget()) {
        auto *holder = dynamic_cast<View *>(h);
        if (!holder)
            continue;
        // Gathered first and let go afterwards, so the loop never walks the holder's list while
        // entries leave it.
        std::vector<LayoutConstraintPtr> dropped;
        for (const auto &c : holder->constraints_) {
            const bool firstInside = c->firstItem() && (c->firstItem() == w || w->isAncestorOf(c->firstItem()));
            const bool secondInside = !c->secondItem() || c->secondItem() == w || w->isAncestorOf(c->secondItem());
            if (firstInside != secondInside)
                dropped.push_back(c);
        }
        LayoutConstraint::deactivate(dropped);
    }
    const bool hidden = isExplicitlyHidden(w);
    auto *v = dynamic_cast<View *>(w);
    if (v)
        v->reparenting_ = true;
    // From here on no parent deletes the widget; that is up to whoever took it out.
    w->setParent(nullptr);
    // The hide is stated again after the move, so that addSubview() still finds it as an explicit
    // one when the view gets a new place.
    if (hidden)
        w->setVisible(false);
    if (v)
        v->reparenting_ = false;
    tellHierarchyChange(w, wasOnScreen, false);
    if (auto *oldView = dynamic_cast<View *>(old))
        oldView->setNeedsLayout();
    // Cut off from the views above, it now goes by its own override or the system's style.
    if (v)
        v->updateTraitsInSubtree();
}

void View::removeFromSuperview()
{
    removeWidgetFromSuperview(this);
}

QList<QWidget *> View::subviews() const
{
    QList<QWidget *> list;
    // Qt keeps child widgets in stacking order, so the list runs from back to front. Windows can
    // be children too, such as dialogs, but they are not part of this view's surface.
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && !hasMark(w, internalProperty))
            list.append(w);
    }
    return list;
}

View *View::superview() const
{
    return dynamic_cast<View *>(parentWidget());
}

void View::markAsInternalPart(QWidget *widget)
{
    setMark(widget, internalProperty, true);
}

bool View::hasMark(const QObject *object, const char *name)
{
    // Looks for the name and not the value: setting an empty value removes a dynamic property, so
    // a mark is on exactly while its name is listed.
    return object->dynamicPropertyNames().contains(QByteArrayView(name));
}

void View::setMark(QObject *object, const char *name, bool on)
{
    // Written only on a change, because Qt sends an event for each dynamic property that is set.
    if (hasMark(object, name) != on)
        object->setProperty(name, on ? QVariant(true) : QVariant());
}

bool View::isDescendant(const QWidget *ofView) const
{
    // A view counts as its own descendant; null gives false.
    return ofView && (ofView == this || ofView->isAncestorOf(this));
}

void View::setVisible(bool visible)
{
    if (!reparenting_)
        explicitlyHidden_ = !visible;
    // updateMask() puts its work off while the view is explicitly hidden and catches up here. The
    // flag has to be cleared before this call, or the work would be put off again.
    if (visible && maskStale_)
        updateMask();
    const bool wasHidden = isHidden();
    QWidget::setVisible(visible);
    // A part shown or hidden changes what a row or a sheet says.
    if (wasHidden != isHidden())
        AccessibleView::contentChanged(this);
}

// ---------------------------------------------------------------- geometry

namespace {
// The whole points a translation moves the drawn view by; the frame stays where it was put.
QPoint shownOffset(const QPointF &t)
{
    return QPoint(qRound(t.x()), qRound(t.y()));
}
}  // namespace

QRectF View::frame() const
{
    // A view at x 10 with a translation of 2.6 is drawn at 13; taking the rounded 3 off again
    // gives back 10.
    return QRectF(geometry().translated(-shownOffset(translation_)));
}

void View::setFrame(const QRectF &f)
{
    const QSize before = size();
    const QPoint offset = shownOffset(translation_);
    setGeometry(QRect(qRound(f.x()) + offset.x(), qRound(f.y()) + offset.y(), qMax(0, qRound(f.width())), qMax(0, qRound(f.height()))));
    // Qt holds back the resize event of a hidden widget until it is shown, so the layout is asked
    // for here too. A mere move needs none.
    if (size() != before)
        setNeedsLayout();
}

void View::setTranslation(const QPointF &t)
{
    // Worked out with the old translation before it is overwritten; otherwise each step of an
    // animation would shift the resting place.
    const QPoint origin = geometry().topLeft() - shownOffset(translation_);
    translation_ = t;
    move(origin + shownOffset(t));
}

// ---------------------------------------------------------------- look

void View::setAlpha(double alpha)
{
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    updateEffects();
    updateOpaquePainting();
    // The flag itself does not change, but whether clicks pass through also depends on alpha, so
    // it is worked out again.
    setUserInteractionEnabled(userInteractionEnabled_);
}

void View::setUserInteractionEnabled(bool enabled)
{
    userInteractionEnabled_ = enabled;
    // A nearly transparent view lets clicks through, as a view that ignores them does.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled || alpha_ < 0.01);
}

void View::setBackgroundColor(const std::optional<Color> &color)
{
    backgroundColor_ = color;
    updateOpaquePainting();
    update();
}

// Called when the colour, the radius, the gradient or the alpha changes. A widget that claims to
// be opaque must paint all of its pixels, since Qt no longer fills in what lies beneath them.
void View::updateOpaquePainting()
{
    // Qt then leaves out the parts of the views beneath that this one covers, instead of
    // painting them to be painted over. A graphics effect makes Qt treat it as see-through anyway.
    const bool opaque = backgroundColor_ && backgroundColor_->isOpaque() && cornerRadius_ <= 0 && !gradient_ &&
                        alpha_ >= 1.0 && paintsBackgroundOverBounds();
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

Color View::tintColor() const
{
    // The nearest tint wins, beginning with the view's own.
    for (const QWidget *w = this; w; w = w->parentWidget()) {
        if (auto *v = dynamic_cast<const View *>(w); v && v->tint_)
            return *v->tint_;
    }
    return Color::systemBlue();
}

void View::setTintColor(const std::optional<Color> &color)
{
    tint_ = color;
    propagateTint();
}

void View::propagateTint()
{
    tintColorDidChange();
    update();
    for (QObject *child : children()) {
        // A child with a tint of its own is left out together with what is beneath it, since the
        // search in tintColor() stops at that child.
        auto *v = dynamic_cast<View *>(child);
        if (v && !v->isWindow() && !v->tint_)
            v->propagateTint();
    }
}

void View::setCornerRadius(double radius)
{
    cornerRadius_ = qMax(0.0, radius);
    updateMask();
    updateOpaquePainting();
    update();
}

void View::setMaskedCorners(CornerMask corners)
{
    maskedCorners_ = corners;
    // The check in updateMask() compares size and radius but not the corners; -1 matches no
    // radius, so the mask is drawn anew.
    maskRadius_ = -1;
    updateMask();
    update();
}

void View::setCornerCurve(CornerCurve curve)
{
    cornerCurve_ = curve;
    updateMask();
    update();
}

void View::setBorderWidth(double width)
{
    borderWidth_ = qMax(0.0, width);
    update();
}

void View::setBorderColor(const std::optional<Color> &color)
{
    borderColor_ = color;
    update();
}

void View::setClipsToBounds(bool clips)
{
    clipsToBounds_ = clips;
    updateMask();
}

void View::setShadow(const Shadow &shadow)
{
    shadow_ = shadow;
    updateEffects();
}

void View::setGradient(const std::optional<Gradient> &gradient)
{
    gradient_ = gradient;
    updateOpaquePainting();
    update();
}

void View::updateEffects()
{
    // A widget carries one graphics effect: transparency wins over the shadow.
    if (alpha_ < 1.0) {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
        // An effect of the right kind is kept and adjusted. One of the other kind is deleted by
        // setGraphicsEffect() as it is replaced.
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(alpha_);
    } else if (shadow_.opacity > 0) {
        auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsDropShadowEffect(this);
            setGraphicsEffect(effect);
        }
        // The colour is resolved once, at this point, so updateTraitsInSubtree() calls this method
        // again when the traits change. Opacity multiplies the colour's own alpha: 0.5 at an
        // opacity of 0.4 gives 0.2.
        QColor c = resolvedColor(shadow_.color);
        c.setAlphaF(float(c.alphaF() * std::clamp(shadow_.opacity, 0.0, 1.0)));
        effect->setColor(c);
        effect->setBlurRadius(shadow_.radius * 2);
        effect->setOffset(shadow_.offset);
    } else if (graphicsEffect()) {
        setGraphicsEffect(nullptr);
    }
}

QPainterPath View::backgroundPath(const QRectF &r, double radius) const
{
    QPainterPath path;
    // The radius is at most half the shorter side: 30 in a box of 100 by 20 becomes 10.
    const double rad = std::min({radius, r.width() / 2, r.height() / 2});
    if (rad <= 0) {
        path.addRect(r);
        return path;
    }
    // Handed the radius as it came, because this curve takes up more of each side and has a
    // tighter limit of its own.
    if (cornerCurve_ == CornerCurve::continuous)
        return continuousCornersPath(r, radius, maskedCorners_);
    if (maskedCorners_ == allCorners()) {
        path.addRoundedRect(r, rad, rad);
        return path;
    }
    // Only some corners are round, so the outline is traced clockwise from the top left. arcTo()
    // takes a box two radii wide and a start angle counted counter-clockwise from the right; the
    // sweep of -90 makes it turn clockwise.
    const double d = rad * 2;
    auto round = [&](Corner c) { return maskedCorners_.testFlag(c); };
    path.moveTo(r.left() + (round(Corner::minXMinY) ? rad : 0), r.top());
    if (round(Corner::maxXMinY)) {
        path.lineTo(r.right() - rad, r.top());
        path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    } else {
        path.lineTo(r.right(), r.top());
    }
    if (round(Corner::maxXMaxY)) {
        path.lineTo(r.right(), r.bottom() - rad);
        path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    } else {
        path.lineTo(r.right(), r.bottom());
    }
    if (round(Corner::minXMaxY)) {
        path.lineTo(r.left() + rad, r.bottom());
        path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    } else {
        path.lineTo(r.left(), r.bottom());
    }
    if (round(Corner::minXMinY)) {
        path.lineTo(r.left(), r.top() + rad);
        path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    } else {
        path.lineTo(r.left(), r.top());
    }
    path.closeSubpath();
    return path;
}

void View::updateMask()
{
    // Without clipping, a radius or a size there is nothing to cut. The remembered radius is reset
    // along with the mask, so the same radius set later draws a new one.
    if (!(clipsToBounds_ && cornerRadius_ > 0 && !size().isEmpty())) {
        maskStale_ = false;
        maskRadius_ = -1;
        clearMask();
        return;
    }
    // No picture of the shape is drawn for a hidden view; setVisible() asks again when it is
    // shown.
    if (explicitlyHidden_) {
        maskStale_ = true;
        return;
    }
    maskStale_ = false;
    // An empty mask means none is set, so it is built even if size and radius match the remembered
    // ones.
    if (maskSize_ == size() && maskRadius_ == cornerRadius_ && !mask().isEmpty())
        return;
    maskSize_ = size();
    maskRadius_ = cornerRadius_;
    // A region has no soft edge: keep every pixel the rounded shape touches, so the antialiased
    // edge the view paints itself stays whole instead of stepped. Only the rows of the corners
    // can lose pixels.
    QImage coverage(size(), QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter p(&coverage);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(backgroundPath(bounds(), cornerRadius_), QColor(0, 0, 0));
    }
    const int w = width();
    const int h = height();
    // The rows looked at from either end: the radius rounded up, plus one. Radius 8 in a height of
    // 100 gives rows 0 to 8 and 91 to 99.
    const int band = std::min(h, int(std::ceil(cornerRadius_)) + 1);
    QRegion region(rect());
    // Takes the untouched pixels off both ends of one row. In a row without any covered pixel,
    // left runs up to w and the first cut removes the whole row.
    const auto cutRow = [&](int y) {
        const uchar *line = coverage.constScanLine(y);
        int left = 0;
        while (left < w && line[left] == 0)
            ++left;
        int right = w - 1;
        while (right >= left && line[right] == 0)
            --right;
        if (left > 0)
            region -= QRect(0, y, left, 1);
        if (right < w - 1)
            region -= QRect(right + 1, y, w - 1 - right, 1);
    };
    for (int y = 0; y < band; ++y)
        cutRow(y);
    // Begins after the first band where the two would overlap: a height of 12 with a band of 9
    // goes on at row 9, not at row 3.
    for (int y = std::max(band, h - band); y < h; ++y)
        cutRow(y);
    setMask(region);
}

void View::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const UserInterfaceStyle style = traitCollection().userInterfaceStyle;
    const QRectF r = bounds();
    const bool hasGradient = gradient_ && !gradient_->colors.empty();
    if (!hasGradient && backgroundColor_ && std::min({cornerRadius_, r.width() / 2, r.height() / 2}) <= 0) {
        // A plain rectangle: filled as one, without tracing its outline.
        p.fillRect(r, backgroundColor_->resolved(style));
    } else if (hasGradient || backgroundColor_) {
        const QPainterPath path = backgroundPath(r, cornerRadius_);
        if (hasGradient) {
            // The start and end points are fractions of the view's size, scaled to its bounds
            // here.
            QLinearGradient g(QPointF(gradient_->startPoint.x() * r.width(), gradient_->startPoint.y() * r.height()),
                              QPointF(gradient_->endPoint.x() * r.width(), gradient_->endPoint.y() * r.height()));
            const auto &colors = gradient_->colors;
            for (std::size_t i = 0; i < colors.size(); ++i) {
                // Three colours without locations sit at 0, 0.5 and 1; a location given for the
                // same index takes over. A single colour goes to 0, since the division would
                // otherwise be by zero.
                double at = colors.size() == 1 ? 0.0 : double(i) / double(colors.size() - 1);
                if (i < gradient_->locations.size())
                    at = std::clamp(gradient_->locations[i], 0.0, 1.0);
                g.setColorAt(at, colors[i].resolved(style));
            }
            p.fillPath(path, g);
        } else {
            p.fillPath(path, backgroundColor_->resolved(style));
        }
    }
    if (borderWidth_ > 0 && borderColor_) {
        // A pen covers half its width on each side of the path, so the path moves in by that half
        // and the border stays within the bounds. A width of 2 on a radius of 10 traces a radius
        // of 9.
        const double half = borderWidth_ / 2;
        const QRectF inner = r.adjusted(half, half, -half, -half);
        QPen pen(borderColor_->resolved(style), borderWidth_);
        p.strokePath(backgroundPath(inner, qMax(0.0, cornerRadius_ - half)), pen);
    }
    drawContent(p);
}

// ---------------------------------------------------------------- traits

void View::setOverrideUserInterfaceStyle(UserInterfaceStyle style)
{
    if (style == overrideStyle_)
        return;
    overrideStyle_ = style;
    updateTraitsInSubtree();
}

TraitCollection View::traitCollection() const
{
    TraitCollection t;
    t.userInterfaceIdiom = Device::current().userInterfaceIdiom();
    t.displayScale = devicePixelRatioF();
    // The view's own override comes first, then the nearest one above it. The system's style
    // counts only when none is found.
    for (const QWidget *w = this; w; w = w->parentWidget()) {
        if (auto *v = dynamic_cast<const View *>(w); v && v->overrideStyle_ != UserInterfaceStyle::unspecified) {
            t.userInterfaceStyle = v->overrideStyle_;
            return t;
        }
    }
    t.userInterfaceStyle = SystemAppearance::shared().style();
    return t;
}

QColor View::resolvedColor(const Color &color) const
{
    return color.resolved(traitCollection().userInterfaceStyle);
}

void View::updateTraitsInSubtree()
{
    updateTraitsInSubtree(traitCollection());
}

void View::updateTraitsInSubtree(const TraitCollection &parentTraits)
{
    TraitCollection now = parentTraits;
    if (overrideStyle_ != UserInterfaceStyle::unspecified)
        now.userInterfaceStyle = overrideStyle_;
    // The first call just records the traits: with nothing to compare them to, no change is
    // reported.
    if (lastTraits_ && *lastTraits_ != now) {
        // Copied before lastTraits_ is overwritten, because the callbacks below are given the old
        // traits.
        const TraitCollection previous = *lastTraits_;
        lastTraits_ = now;
        if (shadow_.opacity > 0)
            updateEffects();
        traitCollectionDidChange(previous);
        if (owner_)
            owner_->viewTraitsChanged(previous);
    } else {
        lastTraits_ = now;
    }
    update();
    for (QObject *child : children()) {
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            updateTraitsBelow(w, now);
    }
}

// ---------------------------------------------------------------- layout

namespace {

void invalidateLayouts(QWidget *widget)
{
    // Works from the innermost widgets outwards, so a layout that is asked for its size again
    // finds no outdated size beneath it.
    for (QObject *child : widget->children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            invalidateLayouts(w);
    if (QLayout *layout = widget->layout())
        layout->invalidate();
    widget->updateGeometry();
}

}  // namespace

void View::invalidateLayoutCaches()
{
    invalidateLayouts(this);
}

void View::setNeedsLayout()
{
    needsLayout_ = true;
    // However many requests come in before the event is delivered, only one is posted; event()
    // clears the mark.
    if (!layoutPosted_) {
        layoutPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(layoutEventType));
    }
}

void View::layoutIfNeeded()
{
    // Placing subviews can lead back into this method, and the guard keeps layoutSubviews() from
    // starting again inside itself. The request is cleared before the work, so one made during the
    // layout is kept for the next pass.
    if (needsLayout_ && !inLayout_) {
        inLayout_ = true;
        needsLayout_ = false;
        if (owner_)
            owner_->viewWillLayout();
        layoutSubviews();
        if (owner_)
            owner_->viewDidLayout();
        inLayout_ = false;
    }
    // Runs even when this view had nothing to do, since a subview can have a request of its own.
    for (QObject *child : children()) {
        if (auto *v = dynamic_cast<View *>(child); v && !v->isWindow())
            v->layoutIfNeeded();
    }
}

void View::layoutSubviews()
{
    applyConstraints();
}

QSizeF View::intrinsicContentSize() const
{
    // A negative side means no natural size; applyConstraints() then turns to the size hint.
    return QSizeF(-1, -1);
}

void View::addHeldConstraint(const LayoutConstraintPtr &c)
{
    constraints_.push_back(c);
}

void View::removeHeldConstraint(const LayoutConstraint *c)
{
    constraints_.erase(std::remove_if(constraints_.begin(), constraints_.end(),
                                      [c](const LayoutConstraintPtr &p) { return p.get() == c; }),
                       constraints_.end());
}

void View::applyConstraints()
{
    const QList<QWidget *> subs = subviews();
    if (subs.isEmpty())
        return;

    // Every active constraint that could touch a direct subview: held here, above, or by the subview itself.
    std::vector<LayoutConstraintPtr> relevant;
    for (QWidget *h = this; h; h = h->parentWidget()) {
        if (auto *v = dynamic_cast<View *>(h))
            relevant.insert(relevant.end(), v->constraints_.begin(), v->constraints_.end());
    }
    for (QWidget *s : subs) {
        if (auto *v = dynamic_cast<View *>(s))
            relevant.insert(relevant.end(), v->constraints_.begin(), v->constraints_.end());
    }
    if (relevant.empty())
        return;

    std::map<QWidget *, QRectF> solved;
    // Gives an item's rectangle in this view's coordinates. A subview already solved answers with
    // its new frame, so rules between siblings build on each other. A widget further away is
    // mapped by way of the screen, as it has no place among the subviews.
    auto rectOf = [&](QWidget *item) -> std::optional<QRectF> {
        if (!item)
            return std::nullopt;
        if (item == this)
            return bounds();
        if (item->parentWidget() == this) {
            const auto it = solved.find(item);
            return it != solved.end() ? it->second : frameOf(item);
        }
        const QPoint origin = mapFromGlobal(item->mapToGlobal(QPoint(0, 0)));
        return QRectF(QPointF(origin), QSizeF(item->size()));
    };

    // The second pass serves rules that point at a sibling later in the list: the first pass read
    // that sibling's old frame, the second reads the solved one.
    for (int pass = 0; pass < 2; ++pass) {
        for (QWidget *s : subs) {
            auto *sv = dynamic_cast<View *>(s);
            // The frame of such a view is set directly, so rules on it are not applied.
            if (sv && sv->translatesMask_)
                continue;
            // A Qt layout of this view places its own items.
            if (layout() && layout()->indexOf(s) >= 0)
                continue;
            Axis h, v;
            for (const auto &c : relevant) {
                if (!c->isActive())
                    continue;
                QWidget *a = c->firstItem();
                QWidget *b = c->secondItem();
                std::optional<double> value;
                LayoutAttribute attr;
                if (a == s) {
                    attr = c->firstAttribute();
                    // With no second item only a width or a height has a meaning; an edge would
                    // have nothing to be measured from.
                    if (!b) {
                        if (attr == LayoutAttribute::width || attr == LayoutAttribute::height)
                            value = c->constant();
                    } else if (b != s) {
                        if (auto r = rectOf(b); r) {
                            if (auto e = edge(*r, c->secondAttribute()); e)
                                value = *e * c->multiplier() + c->constant();
                        }
                    }
                } else if (b == s && a) {
                    // A sibling written first is placed by this rule itself, from its own side.
                    if (a != this && a->parentWidget() == this)
                        continue;
                    // The rule is read backwards here: first = second * multiplier + constant is
                    // solved for the second. If the bottom of a superview 200 high is to be the
                    // view's bottom plus 16, the view's bottom lands at 184.
                    attr = c->secondAttribute();
                    if (auto r = rectOf(a); r) {
                        if (auto e = edge(*r, c->firstAttribute()); e)
                            value = (*e - c->constant()) / c->multiplier();
                    }
                } else {
                    continue;
                }
                if (!value)
                    continue;
                (isHorizontal(attr) ? h : v).set(attr, *value, c->priority());
            }
            // No rule gave a value on either axis, so the view is left out of the result and its
            // frame stays untouched.
            if (!h.any() && !v.any())
                continue;
            const QRectF current = frameOf(s);
            QSizeF natural(-1, -1);
            if (sv)
                natural = sv->intrinsicContentSize();
            // The hint fills in each side separately, so a view can name its height and leave its
            // width to Qt.
            const QSize hint = s->sizeHint();
            if (natural.width() < 0 && hint.width() >= 0)
                natural.setWidth(hint.width());
            if (natural.height() < 0 && hint.height() >= 0)
                natural.setHeight(hint.height());
            const auto [x, w] = h.solve(current.x(), current.width(),
                                        natural.width() >= 0 ? std::optional<double>(natural.width()) : std::nullopt);
            // Wrapped text has a height only once its width is known, so the horizontal axis has
            // to be solved before the vertical one.
            std::optional<double> naturalHeight;
            if (s->hasHeightForWidth())
                naturalHeight = s->heightForWidth(qRound(w));
            else if (natural.height() >= 0)
                naturalHeight = natural.height();
            const auto [y, ht] = v.solve(current.y(), current.height(), naturalHeight);
            solved[s] = QRectF(x, y, qMax(0.0, w), qMax(0.0, ht));
        }
    }
    // Frames are applied after both passes because a new size can lay out the subview at once;
    // this way it meets only the final size.
    for (const auto &[s, r] : solved) {
        if (auto *v = dynamic_cast<View *>(s))
            v->setFrame(r);
        else
            s->setGeometry(r.toRect());
    }
}

void View::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateMask();
    // Set directly instead of through setNeedsLayout(), as the layout follows at once and needs no
    // event. If this view is in the middle of a layout, the request stays open.
    needsLayout_ = true;
    layoutIfNeeded();
}

bool View::event(QEvent *event)
{
    if (event->type() == layoutEventType) {
        // Cleared before the layout runs, so that a request made during it can post a new event.
        layoutPosted_ = false;
        layoutIfNeeded();
        return true;
    }
    // Its content asks for another size (a label's text came or went): a view the rules of its
    // superview place is placed again, so it grows or shrinks instead of squeezing that content.
    if (event->type() == QEvent::LayoutRequest && !translatesAutoresizingMaskIntoConstraints())
        if (View *super = superview())
            super->setNeedsLayout();
    return QWidget::event(event);
}

// ---------------------------------------------------------------- pinning

std::vector<LayoutConstraintPtr> View::constrainSideAnchorsToSuperviewAnchors(const EdgeInsets &insets)
{
    // The view has to be added before this is called, or the result is empty. The constraints are
    // only built here; activating them is left to the caller.
    View *super = superview();
    if (!super)
        return {};
    // Bottom and right insets count inwards, like top and left: a positive inset keeps
    // the view inside its superview rather than pushing it out.
    return {
        topAnchor().constraint(super->topAnchor(), insets.top),
        leftAnchor().constraint(super->leftAnchor(), insets.left),
        bottomAnchor().constraint(super->bottomAnchor(), -insets.bottom),
        rightAnchor().constraint(super->rightAnchor(), -insets.right),
    };
}

void View::addSubviewBindedToAnchors(View *subview, const EdgeInsets &anchors)
{
    if (!subview)
        return;
    // While this is on, applyConstraints() passes over the view and the pins would have no effect.
    subview->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(subview);
    LayoutConstraint::activate(subview->constrainSideAnchorsToSuperviewAnchors(anchors));
}

void View::insertSubviewBindedToAnchors(View *subview, int index, const EdgeInsets &anchors)
{
    if (!subview)
        return;
    subview->setTranslatesAutoresizingMaskIntoConstraints(false);
    insertSubview(subview, index);
    LayoutConstraint::activate(subview->constrainSideAnchorsToSuperviewAnchors(anchors));
}

void View::insertSubviewBindedToAnchors(View *subview, View *belowSubview, const EdgeInsets &anchors)
{
    if (!subview)
        return;
    subview->setTranslatesAutoresizingMaskIntoConstraints(false);
    insertSubview(subview, belowSubview);
    LayoutConstraint::activate(subview->constrainSideAnchorsToSuperviewAnchors(anchors));
}

void View::shake(double duration, double offset)
{
    // A light spring out by the offset and a second one back from a fifth of the way in; the
    // two add up, so the view swings out, past its place and settles there. Only the drawn
    // position moves.
    QPointer<View> self(this);
    // The steps hold a weak pointer, since the view can be deleted while the animation runs. A
    // translation leaves frame() as it was, so the shake does not set off a layout.
    auto animator = ViewPropertyAnimator::createSpring(duration, 0.3, [self, offset] {
        if (self)
            self->setTranslation(QPointF(offset, 0));
    });
    animator->addAnimations(
        [self] {
            if (self)
                self->setTranslation(QPointF());
        },
        0.2);
    animator->startAnimation();
}

// ---------------------------------------------------------------- accessibility

namespace {
View::AwakeFromNibHook &awakeHook()
{
    // Made at its first use, so a hook can be set even from a static initialiser in another
    // source.
    static View::AwakeFromNibHook hook;
    return hook;
}
}  // namespace

void View::wakeFromNib()
{
    // The view's own method runs before the hook, so the hook finds whatever that method has set
    // up.
    awakeFromNib();
    if (const auto &hook = awakeHook())
        hook(*this);
}

void View::setAwakeFromNibHook(AwakeFromNibHook hook)
{
    awakeHook() = std::move(hook);
}

void View::setOnScreenTest(OnScreenTest test)
{
    // A new test replaces the last one, and null makes every widget count as off screen again.
    onScreenTest = test;
}

void View::setHierarchyObserver(HierarchyObserver observer)
{
    hierarchyObserver = observer;
}

void View::setAccessibilityIdentifier(const QString &identifier)
{
    // Screen readers read the accessible name; the identifier is for finding the view.
    setObjectName(identifier);
}

}  // namespace kit
