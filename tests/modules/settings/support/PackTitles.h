#pragma once

#include "platform/kit/lists/CollectionView.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"

#include <gtest/gtest.h>

#include <QLayout>

#include <functional>

namespace settingstest {

// Every pack title in sight shows its whole caption: the row is at least the caption's line and
// its margins high, and the caption, laid out in it, keeps its whole line inside the row.
inline void expectWholePackTitles(kit::CollectionView &collection)
{
    int seen = 0;
    for (const kit::IndexPath &path : collection.indexPathsForVisibleItems()) {
        auto *cell = dynamic_cast<TitleSubtitleCell *>(collection.cellForItem(path));
        if (!cell)
            continue;
        ++seen;
        SCOPED_TRACE(cell->titleLabel->text().toStdString());
        const QMargins margins = cell->contentView()->layout()->contentsMargins();
        const int line = cell->titleLabel->sizeHint().height();
        EXPECT_GE(cell->height(), margins.top() + line + margins.bottom()) << "section " << path.section;
        const QRect caption(cell->titleLabel->mapTo(cell, QPoint(0, 0)), cell->titleLabel->size());
        EXPECT_GE(caption.height(), line) << "section " << path.section;
        EXPECT_TRUE(cell->rect().contains(caption)) << "section " << path.section << ": the caption at y " << caption.y() << ", "
                                                    << caption.height() << " high, in a row " << cell->height() << " high";
    }
    EXPECT_GT(seen, 0) << "no pack title in sight";
}

// The same at the top of the picker and once it is scrolled to its end; `settle` lets the
// screen lay itself out.
inline void expectWholePackTitlesAtTopAndEnd(kit::CollectionView &collection, const std::function<void()> &settle)
{
    settle();
    expectWholePackTitles(collection);
    const int last = collection.numberOfSections() - 1;
    collection.scrollToItem({last, 0}, kit::CollectionView::ScrollPosition::bottom, false);
    settle();
    expectWholePackTitles(collection);
}

}  // namespace settingstest
