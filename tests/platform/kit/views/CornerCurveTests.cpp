#include "platform/kit/views/View.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kit;

namespace {

// How much of each pixel a 200 × 200 black view with a corner radius of 40 covers.
QImage coverage(CornerCurve curve, CornerMask corners = allCorners())
{
    View view;
    view.resize(200, 200);
    view.setBackgroundColor(Color(QColor(Qt::black)));
    view.setCornerRadius(40);
    view.setMaskedCorners(corners);
    view.setCornerCurve(curve);
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

long uncovered(const QImage &image, const QRect &area)
{
    long sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += 255 - alphaAt(image, x, y);
    return sum;
}

TEST(CornerCurve, AContinuousCornerLeavesItsSidesGraduallyAndFurtherFromTheCorner)
{
    EXPECT_EQ(View().cornerCurve(), CornerCurve::circular) << "a plain quarter circle unless asked";
    const QImage circular = coverage(CornerCurve::circular);
    const QImage continuous = coverage(CornerCurve::continuous);
    const QRect topLeft(0, 0, 70, 70);

    // A quarter circle of radius 40 meets the side 40 pixels from the corner; the continuous
    // curve is still leaving it a little further on, and meets it by about 61 pixels.
    for (const QPoint p : {QPoint(44, 0), QPoint(0, 44)}) {
        EXPECT_EQ(alphaAt(circular, p.x(), p.y()), 255);
        EXPECT_LT(alphaAt(continuous, p.x(), p.y()), 255);
    }
    for (const QPoint p : {QPoint(64, 0), QPoint(0, 64), QPoint(100, 0), QPoint(199, 100)})
        EXPECT_EQ(alphaAt(continuous, p.x(), p.y()), 255);
    EXPECT_EQ(alphaAt(continuous, 0, 0), 0);
    EXPECT_EQ(alphaAt(continuous, 100, 100), 255);
    // Its corner is another shape than the circle's, and the same at every corner.
    const long curved = uncovered(continuous, topLeft);
    EXPECT_GT(std::abs(curved - uncovered(circular, topLeft)), curved / 50);
    EXPECT_LT(std::abs(curved - uncovered(continuous.mirrored(true, true), topLeft)), curved / 100);

    // Only the corners asked for are rounded, with either curve.
    const QImage top = coverage(CornerCurve::continuous, CornerMask(Corner::minXMinY) | Corner::maxXMinY);
    EXPECT_EQ(alphaAt(top, 0, 0), 0);
    EXPECT_EQ(alphaAt(top, 199, 0), 0);
    EXPECT_EQ(alphaAt(top, 0, 199), 255);
    EXPECT_EQ(alphaAt(top, 199, 199), 255);
}

}  // namespace
