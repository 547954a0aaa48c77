/*
 * Draws a row of equally wide titled segments and keeps at most one selected. Titles and enabled
 * flags sit in two lists that share an index, so an insertion or removal must change both and
 * shift the selection with them. A left click released inside the control is matched against the
 * rectangles that drawing uses and passed to selectSegmentAsUser, which alone sends valueChanged.
 */
#include "platform/kit/controls/SegmentedControl.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kit {

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent)
    : Control(parent)
{
    for (const QString &t : titles)
        insertSegment(t, numberOfSegments());
}

void SegmentedControl::insertSegment(const QString &title, int index)
{
    // With 3 segments, -1 becomes 0 and 9 becomes 3, which appends.
    index = std::clamp(index, 0, numberOfSegments());
    titles_.insert(index, title);
    enabled_.insert(index, true);
    // Keeps the same segment selected: with 1 selected, inserting at 1 makes it 2, while inserting
    // at 2 leaves it. An empty selection is -1, below the clamped index, so it stays empty.
    if (selected_ >= index)
        ++selected_;
    updateGeometry();
    update();
}

void SegmentedControl::removeSegment(int index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    titles_.removeAt(index);
    enabled_.removeAt(index);
    // Removing the selected segment leaves nothing selected; no neighbour takes over.
    if (selected_ == index)
        selected_ = noSegment;
    else if (selected_ > index)
        --selected_;
    update();
}

void SegmentedControl::removeAllSegments()
{
    titles_.clear();
    enabled_.clear();
    selected_ = noSegment;
    update();
}

void SegmentedControl::setTitle(const QString &title, int index)
{
    if (index >= 0 && index < numberOfSegments()) {
        titles_[index] = title;
        update();
    }
}

bool SegmentedControl::isEnabledForSegment(int index) const
{
    return index >= 0 && index < numberOfSegments() && enabled_[index];
}

void SegmentedControl::setEnabledForSegment(bool enabled, int index)
{
    if (index >= 0 && index < numberOfSegments()) {
        enabled_[index] = enabled;
        update();
    }
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // An index out of range clears the selection. A disabled segment can still be selected this
    // way, unlike by a click.
    selected_ = index >= 0 && index < numberOfSegments() ? index : noSegment;
    update();
}

void SegmentedControl::setSelectedSegmentTintColor(const std::optional<Color> &color)
{
    selectedTint_ = color;
    update();
}

void SegmentedControl::selectSegmentAsUser(int index)
{
    // An index out of range counts as disabled, so it stops here too.
    if (!isEnabled() || !isEnabledForSegment(index) || index == selected_)
        return;
    // Stored before the actions go out, so a handler that asks for the selected index gets the new
    // one.
    selected_ = index;
    update();
    sendActions(ControlEvent::valueChanged);
}

QRectF SegmentedControl::rectForSegment(int index) const
{
    if (numberOfSegments() == 0)
        return {};
    const double w = double(width()) / numberOfSegments();
    return QRectF(w * index, 0, w, height());
}

QSize SegmentedControl::sizeHint() const
{
    const QFontMetricsF m(font_.qfont());
    double widest = 0;
    for (const QString &t : titles_)
        widest = std::max(widest, m.horizontalAdvance(t));
    // The widest title sizes all segments: at 40 wide, three need (40 + 24) * 3 = 192. With no
    // segments, room for one is still asked for.
    return QSize(int(std::ceil((widest + 24) * std::max(1, numberOfSegments()))), 32);
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    Control::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    for (int i = 0; i < numberOfSegments(); ++i) {
        if (rectForSegment(i).contains(event->position()))
            selectSegmentAsUser(i);
    }
}

void SegmentedControl::drawContent(QPainter &p)
{
    const QRectF r = bounds();
    p.setPen(Qt::NoPen);
    p.setBrush(resolvedColor(Color::tertiarySystemFill()));
    p.drawRoundedRect(r, 8, 8);
    p.setFont(font_.qfont());
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRectF s = rectForSegment(i);
        if (i == selected_) {
            p.setPen(Qt::NoPen);
            p.setBrush(resolvedColor(selectedTint_.value_or(Color::systemBackground())));
            p.drawRoundedRect(s.adjusted(2, 2, -2, -2), 7, 7);
        }
        QColor text = resolvedColor(Color::label());
        if (!isEnabled() || !enabled_[i])
            text = resolvedColor(Color::tertiaryLabel());
        p.setPen(text);
        p.drawText(s, Qt::AlignCenter, titles_[i]);
    }
}

}  // namespace kit
