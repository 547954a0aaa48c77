#pragma once

#include "platform/kit/views/LayoutAttribute.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace kit {

class LayoutConstraint;
using LayoutConstraintPtr = std::shared_ptr<LayoutConstraint>;

// One linear relation between two views' edges or sizes:
//   first.attribute = second.attribute × multiplier + constant
// (second absent: first.attribute = constant). Active constraints are kept by the
// nearest common ancestor view, which lays out its subviews from them.
class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    static LayoutConstraintPtr make(QWidget *firstItem, LayoutAttribute firstAttribute, QWidget *secondItem,
                                    LayoutAttribute secondAttribute, double constant = 0, double multiplier = 1);

    // Activates the constraints as one change (one relayout per affected view).
    static void activate(const std::vector<LayoutConstraintPtr> &constraints);
    static void deactivate(const std::vector<LayoutConstraintPtr> &constraints);

    QWidget *firstItem() const { return first_; }
    QWidget *secondItem() const { return second_; }
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    double multiplier() const { return multiplier_; }

    double constant() const { return constant_; }
    void setConstant(double constant);

    bool isActive() const { return active_; }
    void setActive(bool active);

    float priority() const { return priority_; }
    void setPriority(float priority) { priority_ = priority; }

    const QString &identifier() const { return identifier_; }
    void setIdentifier(const QString &identifier) { identifier_ = identifier; }

private:
    friend class View;
    LayoutConstraint() = default;
    QWidget *holder() const;
    void relayout() const;

    QPointer<QWidget> first_;
    QPointer<QWidget> second_;
    LayoutAttribute firstAttribute_ = LayoutAttribute::notAnAttribute;
    LayoutAttribute secondAttribute_ = LayoutAttribute::notAnAttribute;
    double multiplier_ = 1;
    double constant_ = 0;
    float priority_ = 1000;
    bool active_ = false;
    QPointer<QWidget> installedOn_;
    QString identifier_;
};

// An edge or size of one view, for building constraints: a.constraint(equalTo: b, 8).
struct LayoutAnchor {
    QWidget *item = nullptr;
    LayoutAttribute attribute = LayoutAttribute::notAnAttribute;

    LayoutConstraintPtr constraint(const LayoutAnchor &equalTo, double constant = 0) const;
    LayoutConstraintPtr constraint(const LayoutAnchor &equalTo, double multiplier, double constant) const;
    LayoutConstraintPtr constraintEqualToConstant(double constant) const;
};

}  // namespace kit
