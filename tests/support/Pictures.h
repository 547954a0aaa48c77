#pragma once

#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

namespace testsupport {

// The share of a picture's pixels that differ from its top-left one. A page that drew nothing on
// its background, or a view that rendered nothing, comes out as one flat colour: 0.
inline double inkedShare(const QImage &picture)
{
    if (picture.isNull())
        return 0;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = image.pixel(0, 0);
    qint64 inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            inked += line[x] != background;
    }
    return double(inked) / (double(image.width()) * image.height());
}

// What a picture taken of a screen must at least show: the size the screen has, and something
// drawn on its background, not a blank page.
inline void expectPictureOfAScreen(const QImage &picture, QSize size, const std::string &what = {})
{
    ASSERT_FALSE(picture.isNull()) << what;
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), size) << what;
    EXPECT_GT(inkedShare(picture), 0.01) << what << ": the picture is blank";
}

}  // namespace testsupport
