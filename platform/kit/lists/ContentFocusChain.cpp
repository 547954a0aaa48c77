#include "platform/kit/lists/ContentFocusChain.h"

#include "platform/kit/views/View.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace kit {
namespace {

const char *const followsListProperty = "kitTabStopFollowsList";

bool isStop(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// True when Tab goes from each widget to the next: no other stop lies between them in the
// focus chain (a list's viewport or a label may).
bool chained(const std::vector<QWidget *> &order)
{
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget *w = order[i - 1]->nextInFocusChain();
        while (w != order[i] && w != order[i - 1] && !isStop(w))
            w = w->nextInFocusChain();
        if (w != order[i])
            return false;
    }
    return true;
}

}  // namespace

void setTabStopFollowsList(QWidget *control)
{
    control->setProperty(followsListProperty, true);
}

void orderContentFocusChain(QWidget *keyboard, QWidget *content)
{
    std::vector<QWidget *> rows;
    for (QObject *o : content->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
            rows.push_back(w);
    std::stable_sort(rows.begin(), rows.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    std::vector<QWidget *> before, after;
    const auto add = [&](QWidget *w) {
        // A popup's widgets (a date field's calendar) are chained in their own window.
        if (isStop(w) && w->window() == keyboard->window())
            (View::hasMark(w, followsListProperty) ? after : before).push_back(w);
    };
    for (QWidget *row : rows) {
        add(row);
        for (QWidget *w : row->findChildren<QWidget *>())
            add(w);
    }
    std::vector<QWidget *> order = before;
    order.push_back(keyboard);
    order.insert(order.end(), after.begin(), after.end());
    // A cell back from the reuse pool sits elsewhere in the chain: what the chain holds is
    // compared, not what was ordered last time.
    if (order.size() < 2 || chained(order))
        return;
    // Chain them after the list, then move the list behind the ones read before it.
    QWidget *previous = keyboard;
    for (QWidget *w : order)
        if (w != keyboard) {
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
    if (!before.empty())
        QWidget::setTabOrder(before.back(), keyboard);
}

}  // namespace kit
