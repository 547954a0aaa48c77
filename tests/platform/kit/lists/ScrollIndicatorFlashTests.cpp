// Flashing the scroll indicator: a moment of emphasis where there is an indicator and the
// content scrolls, gone again after the flash on the clock.

#include "ListTestSupport.h"

#include "platform/dispatch/VirtualClock.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

using namespace kit;
using namespace kitlists;

namespace {

QImage look(QWidget *w)
{
    return w->grab().toImage();
}

TEST(ScrollIndicatorFlash, TheIndicatorStandsOutForAMomentWhereTheContentScrolls)
{
    dispatch::ScopedVirtualClock clock;
    auto table = makeTable(makeModel({rows(QStringLiteral("r"), 100)}));
    QScrollBar *bar = table->verticalScrollIndicator();
    QApplication::processEvents();  // the area shows a needed bar on its next turn
    ASSERT_TRUE(bar->isVisible());
    const QImage still = look(bar);

    table->flashScrollIndicators();
    EXPECT_TRUE(table->isFlashingScrollIndicators());
    EXPECT_NE(look(bar), still);
    clock->advance(ScrollView::scrollIndicatorFlashDuration / 2);
    EXPECT_TRUE(table->isFlashingScrollIndicators());

    // A second flash while one shows lasts its own full time.
    table->flashScrollIndicators();
    clock->advance(ScrollView::scrollIndicatorFlashDuration * 0.75);
    EXPECT_TRUE(table->isFlashingScrollIndicators());
    clock->advance(ScrollView::scrollIndicatorFlashDuration * 0.25);
    EXPECT_FALSE(table->isFlashingScrollIndicators());
    EXPECT_EQ(look(bar), still);
}

TEST(ScrollIndicatorFlash, NothingShowsWithoutAnIndicatorOrWhenEverythingFits)
{
    dispatch::ScopedVirtualClock clock;
    auto fits = makeTable(makeModel({rows(QStringLiteral("r"), 3)}));
    fits->flashScrollIndicators();
    EXPECT_FALSE(fits->isFlashingScrollIndicators());

    auto hidden = makeTable(makeModel({rows(QStringLiteral("r"), 100)}));
    hidden->setShowsVerticalScrollIndicator(false);
    hidden->flashScrollIndicators();
    EXPECT_FALSE(hidden->isFlashingScrollIndicators());
    EXPECT_FALSE(hidden->verticalScrollIndicator()->isVisible());
}

}  // namespace
