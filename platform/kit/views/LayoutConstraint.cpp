/*
 * Builds constraints between widgets and switches them on and off. Activation finds the nearest
 * common ancestor of the items, climbs from there to the first widget that is a View, and hands
 * that view a shared reference; deactivation takes it back. Switching a constraint, or changing
 * the constant of an active one, marks the items and their parents for layout. The anchors are
 * shorthand that ends in make().
 */
#include "platform/kit/views/LayoutConstraint.h"

#include "platform/foundation/Console.h"
#include "platform/kit/views/View.h"

#include <QSet>

namespace kit {

LayoutConstraintPtr LayoutConstraint::make(QWidget *firstItem, LayoutAttribute firstAttribute, QWidget *secondItem,
                                           LayoutAttribute secondAttribute, double constant, double multiplier)
{
    auto c = LayoutConstraintPtr(new LayoutConstraint);
    c->first_ = firstItem;
    c->firstAttribute_ = firstAttribute;
    c->second_ = secondItem;
    // Without a second item its attribute means nothing, so it is cleared whatever the caller
    // passed.
    c->secondAttribute_ = secondItem ? secondAttribute : LayoutAttribute::notAnAttribute;
    c->constant_ = constant;
    // A multiplier of 0 is taken as 1, so the second item's value is never cancelled out.
    c->multiplier_ = multiplier == 0 ? 1 : multiplier;
    return c;
}

void LayoutConstraint::activate(const std::vector<LayoutConstraintPtr> &constraints)
{
    for (const auto &c : constraints) {
        if (c)
            c->setActive(true);
    }
}

void LayoutConstraint::deactivate(const std::vector<LayoutConstraintPtr> &constraints)
{
    for (const auto &c : constraints) {
        if (c)
            c->setActive(false);
    }
}

// Collects the first item and its ancestors, then climbs from the second until it meets one of
// them. An item counts as its own ancestor: for a view and its parent, the parent is the answer.
// Widgets in separate trees give null.
QWidget *LayoutConstraint::holder() const
{
    if (!first_)
        return nullptr;
    if (!second_)
        return first_;
    QSet<const QWidget *> ancestors;
    for (const QWidget *w = first_; w; w = w->parentWidget())
        ancestors.insert(w);
    for (QWidget *w = second_; w; w = w->parentWidget()) {
        if (ancestors.contains(w))
            return w;
    }
    return nullptr;
}

void LayoutConstraint::relayout() const
{
    for (QWidget *item : {first_.data(), second_.data()}) {
        if (!item)
            continue;
        if (auto *v = dynamic_cast<View *>(item))
            v->setNeedsLayout();
        if (auto *p = dynamic_cast<View *>(item->parentWidget()))
            p->setNeedsLayout();
    }
}

void LayoutConstraint::setActive(bool active)
{
    if (active == active_)
        return;
    if (active) {
        // The nearest common ancestor that is a view keeps it.
        QWidget *h = holder();
        while (h && !dynamic_cast<View *>(h))
            h = h->parentWidget();
        auto *view = dynamic_cast<View *>(h);
        // On failure the constraint stays inactive and a later call can try again, for instance
        // once the items share a parent.
        if (!view) {
            foundation::print(QStringLiteral("Unable to activate a layout constraint: its items have no common ancestor view"));
            return;
        }
        active_ = true;
        installedOn_ = view;
        view->addHeldConstraint(shared_from_this());
    } else {
        active_ = false;
        if (auto *view = dynamic_cast<View *>(installedOn_.data()))
            view->removeHeldConstraint(this);
        installedOn_ = nullptr;
    }
    relayout();
}

void LayoutConstraint::setConstant(double constant)
{
    if (constant == constant_)
        return;
    constant_ = constant;
    if (active_)
        relayout();
}

// The two-argument form takes a constant: a.constraint(b, 8) means a = b + 8.
LayoutConstraintPtr LayoutAnchor::constraint(const LayoutAnchor &equalTo, double constant) const
{
    return LayoutConstraint::make(item, attribute, equalTo.item, equalTo.attribute, constant, 1);
}

LayoutConstraintPtr LayoutAnchor::constraint(const LayoutAnchor &equalTo, double multiplier, double constant) const
{
    // The anchor takes the multiplier first, make() takes it last, so the two swap places here.
    return LayoutConstraint::make(item, attribute, equalTo.item, equalTo.attribute, constant, multiplier);
}

LayoutConstraintPtr LayoutAnchor::constraintEqualToConstant(double constant) const
{
    return LayoutConstraint::make(item, attribute, nullptr, LayoutAttribute::notAnAttribute, constant, 1);
}

}  // namespace kit
