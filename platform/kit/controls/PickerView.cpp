/*
 * Keeps a cached copy of each component's rows, titles and row height, filled from the data source
 * and delegate on reload; drawing reads only this cache, so new data shows after a reload. Wheel,
 * click and key input all end in turnWheelByUser, which moves the selection at once and tells the
 * delegate after a rest of settleDelay. selectRow moves the selection without a report and cancels
 * one that is waiting.
 */
#include "platform/kit/controls/PickerView.h"

#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/FocusMark.h"

#include "platform/dispatch/Queue.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kit {

PickerView::PickerView(QWidget *parent)
    : View(parent)
{
    // Lets the view take focus by Tab or click, which the arrow keys need to reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    FocusMark::attach(this, this);
}

int PickerView::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? wheels_[component].rows : 0;
}

int PickerView::selectedRow(int component) const
{
    return component >= 0 && component < numberOfComponents() ? wheels_[component].selected : -1;
}

QString PickerView::titleForRow(int row, int component) const
{
    if (component < 0 || component >= numberOfComponents() || row < 0 || row >= wheels_[component].rows)
        return {};
    const Wheel &w = wheels_[component];
    return w.styled[row] ? w.styled[row]->string() : w.titles[row];
}

QString PickerView::accessibilityTitleForRow(int row, int component) const
{
    // The delegate takes a non-const picker, hence the cast. An empty answer counts as none and
    // falls back to the title.
    if (component < 0 || component >= numberOfComponents() || row < 0 || row >= wheels_[component].rows)
        return {};
    if (auto d = delegate_.lock())
        if (auto spoken = d->accessibilityTitleForRow(*const_cast<PickerView *>(this), row, component);
            spoken && !spoken->isEmpty())
            return *spoken;
    return titleForRow(row, component);
}

void PickerView::reloadAllComponents()
{
    auto ds = dataSource_.lock();
    const int n = ds ? std::max(0, ds->numberOfComponents(*this)) : 0;
    // Wheels that remain keep their selection and settleGeneration; added ones start with no
    // selection.
    wheels_.resize(n);
    for (int c = 0; c < n; ++c)
        load(c);
    update();
    AccessibleView::contentChanged(this);
}

void PickerView::reloadComponent(int component)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    load(component);
    update();
    AccessibleView::contentChanged(this);
}

// Refills one wheel; the caller has checked the index. A selection of 8 in a wheel cut to 5 rows
// becomes 4, and the initial -1 becomes 0 once there are rows.
void PickerView::load(int component)
{
    auto ds = dataSource_.lock();
    auto d = delegate_.lock();
    Wheel &w = wheels_[component];
    w.rows = ds ? std::max(0, ds->numberOfRowsInComponent(*this, component)) : 0;
    w.titles.assign(w.rows, QString());
    w.styled.assign(w.rows, std::nullopt);
    // At least 1, because clicks and drawing divide by the row height.
    w.rowHeight = d ? std::max(1.0, d->rowHeightForComponent(*this, component)) : 32;
    for (int r = 0; r < w.rows && d; ++r) {
        w.styled[r] = d->attributedTitleForRow(*this, r, component);
        if (!w.styled[r])
            w.titles[r] = d->titleForRow(*this, r, component).value_or(QStringLiteral("?"));
    }
    // The selection survives a reload when its row still exists.
    w.selected = w.rows == 0 ? -1 : std::clamp(w.selected, 0, w.rows - 1);
}

void PickerView::selectRow(int row, int component, bool)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    Wheel &w = wheels_[component];
    if (w.rows == 0)
        return;
    w.selected = std::clamp(row, 0, w.rows - 1);
    ++w.settleGeneration;  // a turn in progress no longer reports
    update();
    AccessibleView::contentChanged(this);
}

void PickerView::turnWheelByUser(int component, int rows)
{
    if (component < 0 || component >= numberOfComponents() || wheels_[component].rows == 0)
        return;
    Wheel &w = wheels_[component];
    // Stops at the end rows without wrapping. A turn that cannot move still restarts the wait, so
    // the delegate may hear of the same row again.
    w.selected = std::clamp(w.selected + rows, 0, w.rows - 1);
    update();
    AccessibleView::contentChanged(this);
    settleLater(component);
}

void PickerView::settleLater(int component)
{
    // Each turn takes a new number and a callback reports only if its number is still current:
    // three quick turns queue three callbacks, and just the last one speaks.
    const unsigned generation = ++wheels_[component].settleGeneration;
    QPointer<PickerView> self(this);
    dispatch::Queue::main().asyncAfter(settleDelay, [self, component, generation] {
        // By the time this runs the view may be gone or a reload may have left fewer components.
        if (!self || component >= self->numberOfComponents() || self->wheels_[component].settleGeneration != generation)
            return;
        if (auto d = self->delegate_.lock())
            d->didSelectRow(*self, self->wheels_[component].selected, component);
    });
}

QRectF PickerView::componentRect(int component) const
{
    const double w = numberOfComponents() ? double(width()) / numberOfComponents() : width();
    return QRectF(w * component, 0, w, height());
}

void PickerView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (!componentRect(c).contains(event->position()))
            continue;
        focusComponent_ = c;
        // Adds up fractions of a 120-unit notch for fine-grained devices: two deltas of 60 give
        // 0.5, then 1.0, which makes one step and leaves 0. A positive delta turns towards lower
        // rows, hence the minus sign below.
        wheelRemainder_ += event->angleDelta().y() / 120.0;
        const int steps = int(wheelRemainder_);
        wheelRemainder_ -= steps;
        if (steps != 0)
            turnWheelByUser(c, -steps);
    }
}

void PickerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int c = 0; c < numberOfComponents(); ++c) {
        const QRectF r = componentRect(c);
        if (!r.contains(event->position()))
            continue;
        focusComponent_ = c;
        // Distance from the middle in rows: in a view 216 high with rows of 32, a click at y 150
        // is 42 / 32 = 1.3, so one row down. A click on the middle row rounds to 0 and does
        // nothing.
        const double offset = (event->position().y() - r.center().y()) / wheels_[c].rowHeight;
        const int rows = int(std::lround(offset));
        if (rows != 0)
            turnWheelByUser(c, rows);
    }
}

void PickerView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up: turnWheelByUser(focusComponent_, -1); return;
    case Qt::Key_Down: turnWheelByUser(focusComponent_, 1); return;
    // Left and Right choose which wheel Up and Down turn, stopping at the outer ones.
    case Qt::Key_Left: focusComponent_ = std::max(0, focusComponent_ - 1); return;
    case Qt::Key_Right: focusComponent_ = std::min(numberOfComponents() - 1, focusComponent_ + 1); return;
    default: View::keyPressEvent(event);
    }
}

void PickerView::drawContent(QPainter &p)
{
    const UserInterfaceStyle style = traitCollection().userInterfaceStyle;
    for (int c = 0; c < numberOfComponents(); ++c) {
        const Wheel &w = wheels_[c];
        const QRectF r = componentRect(c);
        const QRectF band(r.left() + 8, r.center().y() - w.rowHeight / 2, r.width() - 16, w.rowHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(Color::tertiarySystemFill().resolved(style));
        p.drawRoundedRect(band, 8, 8);
        // A component without rows shows just its empty band.
        if (w.selected < 0)
            continue;
        // Rows to draw on either side of the middle; the extra one covers a row cut off by the
        // edge. For 216 and 32 that is 3 + 1 = 4.
        const int visible = int(r.height() / w.rowHeight / 2) + 1;
        for (int k = -visible; k <= visible; ++k) {
            const int row = w.selected + k;
            if (row < 0 || row >= w.rows)
                continue;
            const QRectF rowRect = band.translated(0, k * w.rowHeight);
            QColor colour = Color::label().resolved(style);
            // Fades with distance from the selection: 1, 0.75, 0.5, then 0.25 for the rest.
            colour.setAlphaF(float(std::max(0.25, 1.0 - std::abs(k) * 0.25)));
            QFont font = p.font();
            if (w.styled[row] && w.styled[row]->length() > 0) {
                // The first character's attributes style the whole row, and its colour, when set,
                // replaces the faded one.
                const TextAttributes a = w.styled[row]->attributesAt(0);
                if (a.font)
                    font = a.font->qfont();
                if (a.foregroundColor)
                    colour = a.foregroundColor->resolved(style);
            }
            p.setFont(font);
            p.setPen(colour);
            p.drawText(rowRect, Qt::AlignCenter, titleForRow(row, c));
        }
    }
}

}  // namespace kit
