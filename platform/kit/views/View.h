#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/CornerCurve.h"
#include "platform/kit/views/CornerMask.h"
#include "platform/kit/views/EdgeInsets.h"
#include "platform/kit/views/Gradient.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/Shadow.h"
#include "platform/kit/views/ViewOwner.h"
#include "platform/kit/application/TraitCollection.h"
#include "platform/kit/application/UserInterfaceStyle.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace kit {

class ViewController;

// The base of every on-screen element. Subviews are child widgets in z-order
// (the last is on top). A view is shown unless hidden; a hidden view collapses in
// stack views. Geometry is in points (device-independent pixels).
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget *parent = nullptr);
    ~View() override;

    // Hierarchy.
    void addSubview(QWidget *view);
    void insertSubview(QWidget *view, int index);
    void insertSubview(QWidget *view, QWidget *belowSubview);
    void insertSubviewAbove(QWidget *view, QWidget *aboveSubview);
    void bringSubviewToFront(QWidget *view);
    void sendSubviewToBack(QWidget *view);
    void removeFromSuperview();
    QList<QWidget *> subviews() const;
    View *superview() const;
    bool isDescendant(const QWidget *ofView) const;
    // Detaches any widget from its parent with the same bookkeeping as removeFromSuperview().
    static void removeWidgetFromSuperview(QWidget *widget);
    // A child widget that is part of a view's own drawing (a label's text widget), not a subview.
    static void markAsInternalPart(QWidget *widget);
    // A yes-or-no mark kept as a dynamic property: set means present. Read without
    // QObject::property, which first searches every property the class declares.
    static bool hasMark(const QObject *object, const char *name);
    static void setMark(QObject *object, const char *name, bool on);

    // What a move in the view tree tells the floor above: whether a widget lies in a window on
    // screen, and that a subtree came on or went off screen. The window and the view controller
    // set them as their first one is made; until then nothing is on screen and no view has a
    // controller to tell.
    using OnScreenTest = bool (*)(const QWidget *widget);
    using HierarchyObserver = void (*)(QWidget *subtree, bool wasOnScreen, bool isOnScreen);
    static void setOnScreenTest(OnScreenTest test);
    static void setHierarchyObserver(HierarchyObserver observer);

    // Geometry. The transform (translation only) moves the drawn view without changing its frame.
    QRectF frame() const;
    void setFrame(const QRectF &frame);
    QRectF bounds() const { return QRectF(QPointF(0, 0), QSizeF(size())); }
    QPointF translation() const { return translation_; }
    void setTranslation(const QPointF &translation);
    bool isIdentityTransform() const { return translation_.isNull(); }

    // Look.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled);
    const std::optional<Color> &backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const std::optional<Color> &color);
    // The own tint, else the nearest ancestor's, else the system blue.
    Color tintColor() const;
    void setTintColor(const std::optional<Color> &color);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    CornerMask maskedCorners() const { return maskedCorners_; }
    void setMaskedCorners(CornerMask corners);
    CornerCurve cornerCurve() const { return cornerCurve_; }
    void setCornerCurve(CornerCurve curve);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const std::optional<Color> &borderColor() const { return borderColor_; }
    void setBorderColor(const std::optional<Color> &color);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    const Shadow &shadow() const { return shadow_; }
    void setShadow(const Shadow &shadow);
    const std::optional<Gradient> &gradient() const { return gradient_; }
    void setGradient(const std::optional<Gradient> &gradient);

    // Appearance (light/dark): the nearest override up the tree, else the desktop's.
    UserInterfaceStyle overrideUserInterfaceStyle() const { return overrideStyle_; }
    void setOverrideUserInterfaceStyle(UserInterfaceStyle style);
    TraitCollection traitCollection() const;
    QColor resolvedColor(const Color &color) const;
    // Re-reads the traits of this subtree and tells each view (and view controller) whose traits changed.
    void updateTraitsInSubtree();
    // The same, with the traits this view's parent has: each view takes its parent's traits and
    // its own override, instead of walking up the tree again.
    void updateTraitsInSubtree(const TraitCollection &parentTraits);

    // Layout.
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates) { translatesMask_ = translates; }
    const std::vector<LayoutConstraintPtr> &constraints() const { return constraints_; }
    // Drops the sizes the layouts below cached for earlier content. Content changed out of sight
    // (a reused cell, a hidden picture) tells only the nearest layout until an event loop pass;
    // call this before measuring such a view.
    void invalidateLayoutCaches();
    void setNeedsLayout();
    void layoutIfNeeded();

    // Anchors for constraints.
    LayoutAnchor topAnchor() { return {this, LayoutAttribute::top}; }
    LayoutAnchor bottomAnchor() { return {this, LayoutAttribute::bottom}; }
    LayoutAnchor leftAnchor() { return {this, LayoutAttribute::left}; }
    LayoutAnchor rightAnchor() { return {this, LayoutAttribute::right}; }
    LayoutAnchor leadingAnchor() { return {this, LayoutAttribute::leading}; }
    LayoutAnchor trailingAnchor() { return {this, LayoutAttribute::trailing}; }
    LayoutAnchor widthAnchor() { return {this, LayoutAttribute::width}; }
    LayoutAnchor heightAnchor() { return {this, LayoutAttribute::height}; }
    LayoutAnchor centerXAnchor() { return {this, LayoutAttribute::centerX}; }
    LayoutAnchor centerYAnchor() { return {this, LayoutAttribute::centerY}; }

    // Pinning to the superview's four sides. Insets push the view inwards on every side.
    // Returned inactive; empty without a superview.
    std::vector<LayoutConstraintPtr> constrainSideAnchorsToSuperviewAnchors(const EdgeInsets &insets = {});
    void addSubviewBindedToAnchors(View *subview, const EdgeInsets &anchors = {});
    void insertSubviewBindedToAnchors(View *subview, int index, const EdgeInsets &anchors = {});
    void insertSubviewBindedToAnchors(View *subview, View *belowSubview, const EdgeInsets &anchors = {});

    // Sideways jolt as feedback for invalid input: moves by `offset` and springs back; the
    // frame and constraints stay as they are.
    void shake(double duration = 0.5, double offset = 10);

    // Called once a nib builder has made the whole tree.
    virtual void awakeFromNib() {}
    // What the nib loader calls: awakeFromNib, then the process-wide after-wake hook if one is set.
    void wakeFromNib();
    using AwakeFromNibHook = std::function<void(View &)>;
    static void setAwakeFromNibHook(AwakeFromNibHook hook);

    // The identifier tests find the view by (its object name); screen readers get the
    // accessible name, in the user's words (see AccessibleView).
    QString accessibilityIdentifier() const { return objectName(); }
    void setAccessibilityIdentifier(const QString &identifier);

    // The view controller whose root view this is, if any.
    ViewController *owningViewController() const { return owner_ ? owner_->controller() : nullptr; }

    // The size the view wants when nothing else decides; negative parts mean no preference.
    virtual QSizeF intrinsicContentSize() const;

    // The view built by the nib named after T (see NibRegistry).
    template <typename T>
    static T *loadFromNib();

    void setVisible(bool visible) override;

protected:
    // Positions subviews. The default applies the active constraints this view holds.
    virtual void layoutSubviews();
    virtual void traitCollectionDidChange(const TraitCollection &previous) { Q_UNUSED(previous) }
    virtual void tintColorDidChange() {}
    // Draws content above the background and border, below subviews.
    virtual void drawContent(QPainter &painter) { Q_UNUSED(painter) }
    // Whether painting fills the whole bounds with an opaque background colour, when it has one.
    // A view that paints its background colour only in part says no.
    virtual bool paintsBackgroundOverBounds() const { return true; }
    // Tells Qt whether the view covers its bounds with opaque paint, so what lies under it is not
    // painted first. Call again when `paintsBackgroundOverBounds` changes its answer.
    void updateOpaquePainting();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class LayoutConstraint;
    friend class ViewController;

    void addHeldConstraint(const LayoutConstraintPtr &constraint);
    void removeHeldConstraint(const LayoutConstraint *constraint);
    void applyConstraints();
    void updateEffects();
    void updateMask();
    void propagateTint();
    QPainterPath backgroundPath(const QRectF &rect, double radius) const;

    ViewOwner *owner_ = nullptr;
    bool explicitlyHidden_ = false;
    bool reparenting_ = false;
    bool needsLayout_ = false;
    bool layoutPosted_ = false;
    bool inLayout_ = false;
    bool translatesMask_ = true;
    double alpha_ = 1.0;
    bool userInteractionEnabled_ = true;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tint_;
    double cornerRadius_ = 0;
    CornerMask maskedCorners_ = allCorners();
    CornerCurve cornerCurve_ = CornerCurve::circular;
    double borderWidth_ = 0;
    std::optional<Color> borderColor_;
    bool clipsToBounds_ = false;
    // The rounded mask is made when the view is shown: a hidden view (a day's dot, the circle
    // of a selection) sized and rounded again and again makes none until it shows.
    bool maskStale_ = false;
    // What the mask in place was made for, so asking again for the same makes none.
    QSize maskSize_;
    double maskRadius_ = -1;
    Shadow shadow_;
    std::optional<Gradient> gradient_;
    UserInterfaceStyle overrideStyle_ = UserInterfaceStyle::unspecified;
    std::optional<TraitCollection> lastTraits_;
    QPointF translation_;
    std::vector<LayoutConstraintPtr> constraints_;
};

}  // namespace kit

#include "platform/kit/views/NibRegistry.h"

template <typename T>
T *kit::View::loadFromNib()
{
    return NibRegistry::shared().loadView<T>();
}
