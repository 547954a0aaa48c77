#include "platform/kit/lists/ContentFocusChain.h"

#include <QHash>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace kit {

void orderContentFocusChain(QWidget *keyboard, QWidget *content)
{
    std::vector<QWidget *> rows;
    for (QObject *o : content->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
            rows.push_back(w);
    std::stable_sort(rows.begin(), rows.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    std::vector<QWidget *> stops;
    for (QWidget *row : rows) {
        if (row->focusPolicy() & Qt::TabFocus)
            stops.push_back(row);
        for (QWidget *w : row->findChildren<QWidget *>())
            if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                stops.push_back(w);
    }
    // What was chained last time, per list; only compared, never followed.
    static QHash<const QWidget *, std::vector<QWidget *>> chained;
    std::vector<QWidget *> &last = chained[content];
    if (last.empty() && !content->property("kitFocusChainWatched").toBool()) {
        content->setProperty("kitFocusChainWatched", true);
        QObject::connect(content, &QObject::destroyed, [content] { chained.remove(content); });
    }
    if (stops == last)
        return;
    last = stops;
    // Chain them after the list, then move the list behind the last of them.
    QWidget *previous = keyboard;
    for (QWidget *w : stops) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    if (previous != keyboard)
        QWidget::setTabOrder(previous, keyboard);
}

}  // namespace kit
