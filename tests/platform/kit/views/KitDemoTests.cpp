/*
 * Builds a small screen from the kit's views and saves pictures of it in the light and the dark
 * style. One window is shown and laid out, then for each style the override is set, the window
 * grabbed and the shot written as a PNG to the output folder. The assertions cover the saving, one
 * pixel near the window's corner and that the two shots differ. Spacing, fonts, shadow, gradient
 * and the hidden row can be seen only in the saved files.
 */
#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/Window.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// A tick drawn in black on transparent, shown as a template image.
ImagePtr tickImage()
{
    // 48 pixels a side, with the 2.0 handed to fromQImage below, match the 24 by 24 icon that
    // buildDemo gives this picture.
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(10, 25);
    path.lineTo(20, 35);
    path.lineTo(38, 13);
    p.drawPath(path);
    // Painting ends before the image is handed on, so no painter is still active on it.
    p.end();
    // As a template the black gives only the shape; the colour comes from the tint set on the
    // icon, green in buildDemo.
    return Image::fromQImage(img, 2.0)->withRenderingMode(Image::RenderingMode::alwaysTemplate);
}

// A small screen of kit views: title, subtitle, a card with a tinted icon and a button,
// a gradient strip and a hidden row that must not take room.
std::shared_ptr<Window> buildDemo()
{
    auto window = std::make_shared<Window>();
    window->setFrame(QRectF(0, 0, 360, 260));
    window->setBackgroundColor(Color(QColor(0xf2, 0xf2, 0xf7), QColor(0x10, 0x10, 0x12)));
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);

    auto *stack = new StackView;
    stack->setAxis(StackView::Axis::vertical);
    stack->setSpacing(12);
    stack->setLayoutMarginsRelativeArrangement(true);
    // The margin of 20 on every side also keeps the rows clear of the corner pixel at (2, 2),
    // which the test reads as plain window background.
    stack->setLayoutMargins({20, 20, 20, 20});
    root->view()->addSubviewBindedToAnchors(stack);

    auto *title = new Label;
    title->setFont(Font::named(QStringLiteral("AvenirNext-DemiBold"), 24));
    title->setTextColor(Color::label());
    // The tags are there to be seen: the saved picture shows whether the label draws them as
    // written or takes them as markup.
    title->setText(QStringLiteral("Today <b>not bold</b>"));
    title->setAccessibilityIdentifier(QStringLiteral("demo.title"));
    stack->addArrangedSubview(title);

    auto *subtitle = new Label;
    subtitle->setFont(Font::named(QStringLiteral("AvenirNext-Medium"), 15).smallCaps());
    subtitle->setTextColor(Color::secondaryLabel());
    subtitle->setText(QStringLiteral("3 tasks"));
    stack->addArrangedSubview(subtitle);

    auto *hidden = new Label;
    hidden->setText(QStringLiteral("never shown"));
    // If this row were still laid out, the gap between subtitle and card would be its height plus
    // two spacings of 12, instead of one 12.
    hidden->setHidden(true);
    stack->addArrangedSubview(hidden);

    auto *card = new View;
    card->setFixedHeight(64);
    card->setBackgroundColor(Color::systemBackground());
    card->setCornerRadius(12);
    card->setBorderWidth(1);
    card->setBorderColor(Color::separator());
    card->setShadow(Shadow{Color::blackColor(), 0.25, QPointF(0, 2), 6});
    stack->addArrangedSubview(card);

    auto *row = new StackView;
    row->setSpacing(12);
    // The row is bound to the card, 64 high, so centring leaves the 24 high icon about 20 above
    // and below.
    row->setAlignment(StackView::Alignment::center);
    row->setLayoutMarginsRelativeArrangement(true);
    row->setLayoutMargins({0, 14, 0, 14});
    card->addSubviewBindedToAnchors(row);
    auto *icon = new ImageView(tickImage());
    icon->setTintColor(Color::systemGreen());
    icon->setFixedSize(24, 24);
    row->addArrangedSubview(icon);
    auto *taskTitle = new Label;
    taskTitle->setFont(Font::named(QStringLiteral("AvenirNext-Medium"), 17));
    taskTitle->setTextColor(Color::label());
    taskTitle->setText(QStringLiteral("Water the plants"));
    row->addArrangedSubview(taskTitle);
    auto *button = new Button;
    button->setTitle(QStringLiteral("Undo"));
    button->setTitleColor(Color::systemBlue());
    button->titleLabel()->setFont(Font::named(QStringLiteral("AvenirNext-DemiBold"), 15));
    button->setContentEdgeInsets({6, 12, 6, 12});
    button->setBackgroundColor(Color::tertiarySystemFill());
    button->setCornerRadius(8);
    row->addArrangedSubview(button);

    auto *strip = new View;
    strip->setFixedHeight(28);
    // 14 is half the fixed height of 28, so a rounded corner takes up half of its end of the
    // strip.
    strip->setCornerRadius(14);
    // Only two opposite corners are rounded, top left and bottom right; the other two stay square.
    strip->setMaskedCorners(Corner::minXMinY | Corner::maxXMaxY);
    // Both points have y 0.5 and x goes from 0 to 1, so the colours run across the strip, not down
    // it. The red has alpha 0.6, which lets the window's background through.
    strip->setGradient(Gradient{{Color::systemOrange(), Color::systemRed().withAlphaComponent(0.6)}, {}, {0, 0.5}, {1, 0.5}});
    stack->addArrangedSubview(strip);

    auto *faded = new Label;
    faded->setText(QStringLiteral("alpha 0.5"));
    faded->setTextColor(Color::label());
    faded->setAlpha(0.5);
    stack->addArrangedSubview(faded);
    return window;
}

QString outputDir()
{
    // The macro must expand to a string literal, since QStringLiteral takes nothing else. mkpath
    // also succeeds when the folder exists; if it can't be made, the test's save fails and reports
    // the path.
    const QString dir = QStringLiteral(QUILLORY_TEST_OUTPUT);
    QDir().mkpath(dir);
    return dir;
}

class KitDemo : public kittest::KitTest {};

TEST_F(KitDemo, RendersLightAndDarkToPng)
{
    auto window = buildDemo();
    window->makeKeyAndVisible();
    window->layoutIfNeeded();

    QImage shots[2];
    const UserInterfaceStyle styles[2] = {UserInterfaceStyle::light, UserInterfaceStyle::dark};
    const char *names[2] = {"kit-demo-light.png", "kit-demo-dark.png"};
    for (int i = 0; i < 2; ++i) {
        // The style is set before the grab, and the same window serves both rounds, so the shots
        // differ by style and not by content.
        window->setOverrideUserInterfaceStyle(styles[i]);
        shots[i] = window->grab().toImage();
        const QString path = outputDir() + QLatin1Char('/') + QString::fromLatin1(names[i]);
        ASSERT_TRUE(shots[i].save(path)) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    // The window background follows the style.
    const QColor light = shots[0].pixelColor(2, 2);
    const QColor dark = shots[1].pixelColor(2, 2);
    // Lightness is the mean of the largest and smallest channel: about 244 for the light
    // background (242 and 247) and 17 for the dark one (16 and 18), both well inside these limits.
    EXPECT_GT(light.lightness(), 200);
    EXPECT_LT(dark.lightness(), 40);
    EXPECT_NE(shots[0], shots[1]);
    window->setVisible(false);
}

}  // namespace
