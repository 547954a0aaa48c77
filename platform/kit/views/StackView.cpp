/*
 * Lines up widgets in a row or a column by handing them to a QBoxLayout, which rebuild() empties
 * and refills after each change. The setters store their value and call rebuild(), which reads the
 * list and the settings afresh and asks for a layout pass. That pass ends in layoutSubviews(),
 * where width and height constraints become fixed Qt sizes before the box layout places the views.
 * The list is kept apart from Qt's children: a view has to be in both to be arranged.
 */
#include "platform/kit/views/StackView.h"

namespace kit {
namespace {
// Marks a view whose size was fixed by layoutSubviews(), so that limits set by other code are not
// undone there.
const char *const fixedByStack = "kitStackFixedSize";
}

StackView::StackView(QWidget *parent)
    : View(parent)
    , layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The stack's own frame is set from outside; the layout must not impose a minimum on it.
    layout_->setSizeConstraint(QLayout::SetNoConstraint);
}

StackView::StackView(const QList<QWidget *> &arrangedSubviews, QWidget *parent)
    : StackView(parent)
{
    // All in, then one layout: a layout per added view was most of what building a row cost.
    for (QWidget *w : arrangedSubviews) {
        if (!w)
            continue;
        // A view given twice keeps its last place: a, b, a ends as b, a.
        arranged_.removeAll(w);
        addSubview(w);
        arranged_.append(w);
    }
    rebuild();
}

void StackView::addArrangedSubview(QWidget *view)
{
    insertArrangedSubview(view, int(arranged_.size()));
}

void StackView::insertArrangedSubview(QWidget *view, int index)
{
    if (!view)
        return;
    // Taken out first, so a view already in the stack moves instead of appearing twice. Adding the
    // first of three views again asks for index 3, which is brought down to 2, the end of the
    // remaining two.
    arranged_.removeAll(view);
    addSubview(view);
    arranged_.insert(qBound(0, index, int(arranged_.size())), view);
    rebuild();
}

void StackView::removeArrangedSubview(QWidget *view)
{
    arranged_.removeAll(view);
    rebuild();
}

QList<QWidget *> StackView::arrangedSubviews() const
{
    QList<QWidget *> list;
    for (const auto &w : arranged_) {
        // The pointer turns null when its widget is deleted, and a view moved to another parent is
        // no longer this stack's to place.
        if (w && w->parentWidget() == this)
            list.append(w);
    }
    return list;
}

void StackView::setAxis(Axis axis)
{
    axis_ = axis;
    rebuild();
}

void StackView::setSpacing(double spacing)
{
    spacing_ = spacing;
    rebuild();
}

void StackView::setDistribution(Distribution distribution)
{
    distribution_ = distribution;
    rebuild();
}

void StackView::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    rebuild();
}

void StackView::setLayoutMargins(const EdgeInsets &margins)
{
    margins_ = margins;
    rebuild();
}

void StackView::setLayoutMarginsRelativeArrangement(bool relative)
{
    marginsRelative_ = relative;
    rebuild();
}

Qt::Alignment StackView::itemAlignment() const
{
    const bool horizontal = axis_ == Axis::horizontal;
    switch (alignment_) {
    // Without a flag the item fills its cell across the axis.
    case Alignment::fill: return {};
    case Alignment::leading: return horizontal ? Qt::AlignTop : Qt::AlignLeft;
    case Alignment::center: return horizontal ? Qt::AlignVCenter : Qt::AlignHCenter;
    case Alignment::trailing: return horizontal ? Qt::AlignBottom : Qt::AlignRight;
    // Baselines are not measured: a row centres the views, a column puts them to the left.
    case Alignment::firstBaseline:
    case Alignment::lastBaseline: return horizontal ? Qt::AlignVCenter : Qt::AlignLeft;
    }
    return {};
}

void StackView::rebuild()
{
    // Only the layout items are deleted, spacers included; the widgets stay children of the stack.
    while (layout_->count() > 0)
        delete layout_->takeAt(0);
    layout_->setDirection(axis_ == Axis::horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (marginsRelative_)
        layout_->setContentsMargins(qRound(margins_.left), qRound(margins_.top), qRound(margins_.right), qRound(margins_.bottom));
    else
        layout_->setContentsMargins(0, 0, 0, 0);

    const QList<QWidget *> views = arrangedSubviews();
    // Both modes put a stretch between neighbours and none at the ends, so three views get two.
    const bool spread = distribution_ == Distribution::equalSpacing || distribution_ == Distribution::equalCentering;
    const int gap = qRound(spacing_);
    for (qsizetype i = 0; i < views.size(); ++i) {
        QWidget *w = views.at(i);
        const int stretch = distribution_ == Distribution::fillEqually ? 1 : 0;
        layout_->addWidget(w, stretch, itemAlignment());
        if (spread && i + 1 < views.size())
            layout_->addStretch(1);
    }
    layout_->setSpacing(gap);
    // An ignored policy along the axis keeps each view's size hint out of the sharing, which equal
    // stretch alone would not.
    if (distribution_ == Distribution::fillEqually) {
        for (QWidget *w : views) {
            QSizePolicy p = w->sizePolicy();
            if (axis_ == Axis::horizontal)
                p.setHorizontalPolicy(QSizePolicy::Ignored);
            else
                p.setVerticalPolicy(QSizePolicy::Ignored);
            w->setSizePolicy(p);
        }
    }
    // Placed at the next layout pass, or when Qt next lays the stack out: a row whose stacks are
    // set up in several steps is placed once, not once a step.
    layout_->invalidate();
    setNeedsLayout();
}

void StackView::layoutSubviews()
{
    // Fixed sizes set by constraints on arranged views hold inside the stack too.
    for (QWidget *w : arrangedSubviews()) {
        auto *v = dynamic_cast<View *>(w);
        if (!v)
            continue;
        std::optional<double> width, height;
        for (const auto &c : v->constraints()) {
            // Only a plain size of the view itself counts, not a relation to another view.
            if (!c->isActive() || c->secondItem() || c->firstItem() != v)
                continue;
            if (c->firstAttribute() == LayoutAttribute::width)
                width = c->constant();
            else if (c->firstAttribute() == LayoutAttribute::height)
                height = c->constant();
        }
        if (width) {
            v->setFixedWidth(qRound(*width));
            setMark(v, fixedByStack, true);
        }
        if (height) {
            v->setFixedHeight(qRound(*height));
            setMark(v, fixedByStack, true);
        }
        // Neither size is constrained any more, so the limits set here are opened again; otherwise
        // the view would keep its old size.
        if (!width && !height && hasMark(v, fixedByStack)) {
            v->setMinimumSize(0, 0);
            v->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            setMark(v, fixedByStack, false);
        }
    }
    // Hidden-state changes of arranged views while off screen do not reach the Qt layout by themselves.
    layout_->invalidate();
    // Done before the base class runs, which passes over the views in the box layout and places
    // the other subviews by their constraints.
    layout_->activate();
    View::layoutSubviews();
}

}  // namespace kit
