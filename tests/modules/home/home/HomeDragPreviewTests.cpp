// Reordering lists by dragging, as it looks: the lifted tile and its landing after the drop.

#include "HomeTestSupport.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/kit/lists/RowFade.h"
#include "platform/kit/views/ViewAnimation.h"

#include <QDir>
#include <QPainterPath>
#include <QRegion>

using namespace hometest;

namespace {

QPointF centre(kit::CollectionView &cv, const kit::IndexPath &p)
{
    const auto a = cv.collectionViewLayout()->layoutAttributesForItem(p);
    EXPECT_TRUE(a.has_value());
    return a ? a->frame.center() : QPointF();
}

QRegion rounded(const QSizeF &size, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

}  // namespace

class HomeDrag : public HomeModuleTest {};

// In the grid a lifted tile shows its bounds rounded by 10 points; in rows it looks as it is.
// After the drop the tile moves from where it was let go onto its new place.
TEST_F(HomeDrag, TheLiftedItemAndItsLandingInBothLayouts)
{
    addList(QStringLiteral("A"));
    addList(QStringLiteral("B"));
    addList(QStringLiteral("C"));
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT) + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *layout : {"row", "grid"}) {
        for (const char *theme : {"systemLight", "systemDark"}) {
            SCOPED_TRACE(std::string(layout) + " " + theme);
            const bool grid = QLatin1String(layout) == QLatin1String("grid");
            foundation::UserDefaults::standard().set(QStringLiteral("homeViewType"), QString::fromLatin1(layout));
            foundation::UserDefaults::standard().set(QStringLiteral("userInterfaceStyle"), QString::fromLatin1(theme));
            showHome();
            auto &cv = *home->collectionView;
            const kit::ScopedInstantAnimations animated(false);
            const QStringList before = listNamesInStoreOrder();

            const kit::IndexPath first = kit::IndexPath::forItem(0, 1), third = kit::IndexPath::forItem(2, 1);
            kit::CollectionViewCell *lifted = cv.cellForItem(first);
            ASSERT_TRUE(lifted);
            const QRegion ownLook = lifted->mask();
            ASSERT_TRUE(cv.beginDrag(first));
            if (grid) {
                EXPECT_EQ(lifted->mask(), rounded(lifted->frame().size(), 10));
                EXPECT_FALSE(lifted->mask().contains(QPoint(0, 0)));
            } else {
                EXPECT_EQ(lifted->mask(), ownLook);
            }
            // Let go a little beside the third item's centre.
            cv.dragTo(centre(cv, third) + QPointF(12, 9));
            const QPointF letGo = lifted->frame().topLeft();
            window->grab().save(folder + QStringLiteral("/home-drag-%1-%2.png").arg(QLatin1String(layout), QString::fromLatin1(theme).mid(6).toLower()));
            ASSERT_TRUE(cv.endDrag());
            deliver();
            EXPECT_NE(listNamesInStoreOrder(), before);
            // The tile lands once the batch that moves it to its new place has played.
            (*clock)->advance(kit::RowFade::duration);
            deliver();

            kit::CollectionViewCell *landing = cv.droppingCell();
            ASSERT_TRUE(landing);
            EXPECT_EQ(landing, cv.cellForItem(third));
            EXPECT_NEAR(landing->frame().left(), letGo.x(), 0.5);
            EXPECT_NEAR(landing->frame().top(), letGo.y(), 0.5);
            if (grid)
                EXPECT_EQ(landing->mask(), rounded(landing->frame().size(), 10));

            (*clock)->advance(kit::CollectionView::dropAnimationDuration);
            deliver();
            EXPECT_FALSE(cv.droppingCell());
            const auto place = cv.collectionViewLayout()->layoutAttributesForItem(third);
            ASSERT_TRUE(place);
            EXPECT_NEAR(landing->frame().left(), place->frame.left() - cv.contentOffset().x(), 0.5);
            EXPECT_NEAR(landing->frame().top(), place->frame.top() - cv.contentOffset().y(), 0.5);
            // Back to its own look, as the tile beside it.
            EXPECT_EQ(landing->mask(), cv.cellForItem(kit::IndexPath::forItem(1, 1))->mask());
            window.reset();
            home.reset();
        }
    }
}
