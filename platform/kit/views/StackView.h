/*
 * Arranges widgets through a QBoxLayout that follows a list of arranged views, kept apart from the
 * ordinary child list. Changing the axis, the spacing or another setting stores the value and
 * refills the box layout. The views then take their places at a later layout pass.
 */
#pragma once

#include "platform/kit/views/View.h"

#include <QBoxLayout>
#include <QList>

namespace kit {

// Lines up its arranged subviews along one axis. Hidden arranged views take no room.
class StackView : public View {
    Q_OBJECT
public:
    enum class Axis { horizontal = 0, vertical = 1 };
    enum class Distribution { fill = 0, fillEqually = 1, fillProportionally = 2, equalSpacing = 3, equalCentering = 4 };
    // Top and bottom are second names for leading and trailing, so a switch can list only one of
    // each pair.
    enum class Alignment { fill = 0, leading = 1, top = 1, firstBaseline = 2, center = 3, trailing = 4, bottom = 4, lastBaseline = 5 };

    explicit StackView(QWidget *parent = nullptr);
    explicit StackView(const QList<QWidget *> &arrangedSubviews, QWidget *parent = nullptr);

    void addArrangedSubview(QWidget *view);
    void insertArrangedSubview(QWidget *view, int index);
    // The view stays a subview; only the stack lets go of it.
    void removeArrangedSubview(QWidget *view);
    QList<QWidget *> arrangedSubviews() const;

    Axis axis() const { return axis_; }
    void setAxis(Axis axis);
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    Distribution distribution() const { return distribution_; }
    void setDistribution(Distribution distribution);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    // Stored even while they have no effect: they count only when the relative arrangement is on.
    EdgeInsets layoutMargins() const { return margins_; }
    void setLayoutMargins(const EdgeInsets &margins);
    bool isLayoutMarginsRelativeArrangement() const { return marginsRelative_; }
    void setLayoutMarginsRelativeArrangement(bool relative);

protected:
    void layoutSubviews() override;

private:
    void rebuild();
    Qt::Alignment itemAlignment() const;

    // A child of the stack, which deletes it.
    QBoxLayout *layout_;
    // Weak pointers: an arranged view deleted elsewhere leaves a null entry, which
    // arrangedSubviews() skips.
    QList<QPointer<QWidget>> arranged_;
    Axis axis_ = Axis::horizontal;
    double spacing_ = 0;
    Distribution distribution_ = Distribution::fill;
    Alignment alignment_ = Alignment::fill;
    EdgeInsets margins_;
    bool marginsRelative_ = false;
};

}  // namespace kit
