#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/views/Image.h"
#include "platform/kit/views/ImageView.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace kit;

namespace {

class ImageRenderAhead : public kittest::KitTest {
protected:
    void SetUp() override
    {
        kittest::KitTest::SetUp();
        Image::clearCache();
    }
};

// The same art read again, with none of the named picture's renders.
ImagePtr freshCopy(const QString &name)
{
    QFile file(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return Image::fromSvgData(file.readAll(), true, name);
}

// Pixels made ahead on the render thread are the ones a render on the spot makes, each size and
// tint by itself, so a view drawing them later draws what it always drew.
TEST_F(ImageRenderAhead, PixelsMadeAheadAreThoseMadeOnTheSpotForEachSizeAndTint)
{
    const ImagePtr plus = Image::named(QStringLiteral("plus"));
    ASSERT_TRUE(plus);
    const struct {
        QSize size;
        QColor tint;
    } asks[] = {{QSize(24, 24), QColor(10, 120, 250)}, {QSize(24, 24), QColor(250, 20, 20)}, {QSize(48, 48), QColor(10, 120, 250)}};
    for (const auto &ask : asks)
        EXPECT_FALSE(plus->hasRender(ask.size, ask.tint));
    for (const auto &ask : asks)
        plus->renderAhead(ask.size, ask.tint);
    Image::waitForRendersAhead();

    const ImagePtr copy = freshCopy(QStringLiteral("plus"));
    for (const auto &ask : asks) {
        EXPECT_TRUE(plus->hasRender(ask.size, ask.tint)) << ask.size.width() << " " << ask.tint.name().toStdString();
        EXPECT_EQ(plus->render(ask.size, ask.tint), copy->render(ask.size, ask.tint))
            << ask.size.width() << " " << ask.tint.name().toStdString();
    }
    EXPECT_FALSE(plus->hasRender(QSize(24, 24), QColor(0, 0, 0)));
}

// Renders asked ahead while the same picture is drawn on the spot, over and over from two threads,
// come out whole and alike.
TEST_F(ImageRenderAhead, AskedAheadWhileDrawnOnTheSpotEveryRenderComesOutWhole)
{
    const ImagePtr plus = Image::named(QStringLiteral("plus"));
    ASSERT_TRUE(plus);
    const QImage expected = freshCopy(QStringLiteral("plus"))->render(QSize(32, 32), Qt::black);
    std::vector<QImage> drawn;
    std::thread other([&] {
        for (int i = 0; i < 40; ++i)
            plus->renderAhead(QSize(32, 32 + i % 4), Qt::black);
    });
    for (int i = 0; i < 40; ++i)
        drawn.push_back(plus->render(QSize(32, 32), Qt::black));
    other.join();
    Image::waitForRendersAhead();
    for (const QImage &image : drawn)
        EXPECT_EQ(image, expected);
}

// A shown image view that gets its size has the pixels of its next paint made before that paint.
TEST_F(ImageRenderAhead, AnImageViewGivenItsSizeHasItsPixelsMadeBeforeItPaints)
{
    View window;
    window.resize(200, 100);
    auto *view = new ImageView(&window);
    view->setTintColor(Color(QColor(10, 120, 250)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const ImagePtr plus = Image::named(QStringLiteral("plus"));
    ASSERT_TRUE(plus);
    view->setImage(plus);
    view->setGeometry(10, 10, 40, 40);  // a resize of a shown view is handled at once, no paint yet
    Image::waitForRendersAhead();
    const double dpr = view->devicePixelRatioF();
    EXPECT_TRUE(plus->hasRender(QSize(qRound(40 * dpr), qRound(40 * dpr)), QColor(10, 120, 250)));

    // Once drawn, its later sizes are made by its paints alone: a resize dragged through many sizes
    // makes none ahead that no paint draws.
    view->repaint();
    for (int side = 41; side <= 48; ++side)
        view->setGeometry(10, 10, side, side);
    Image::waitForRendersAhead();
    for (int side = 41; side <= 47; ++side)
        EXPECT_FALSE(plus->hasRender(QSize(qRound(side * dpr), qRound(side * dpr)), QColor(10, 120, 250))) << side;
}

}  // namespace
