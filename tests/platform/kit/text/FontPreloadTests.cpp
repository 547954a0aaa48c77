// The start's font thread: it registers the bundled faces once the application exists, and a
// start that ends before then does not wait on it. Qt's own widgets then use the bundled family.

#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/text/Font.h"
#include "platform/kit/text/FontPreload.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSet>
#include <QMenu>

#include <gtest/gtest.h>

using namespace kit;

namespace {

class FontPreloadTest : public kittest::KitTest {};

TEST_F(FontPreloadTest, ToldTheApplicationIsThereItLeavesTheBundledFacesRegistered)
{
    FontPreload preload;
    // The thread registers nothing before it hears that the application exists, so this call comes
    // before wait(). The families are read after wait(), when the registration on the other thread
    // is done.
    preload.applicationReady();
    preload.wait();
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Lato")));
    preload.wait();  // a second wait returns at once
}

TEST_F(FontPreloadTest, EachBundledWeightDrawsWithItsOwnFace)
{
    Font::registerBundledFonts();
    const std::pair<const char *, int> faces[] = {{"Lato-Regular", QFont::Normal},
                                                  {"Lato-Medium", QFont::Medium},
                                                  {"Lato-Semibold", QFont::DemiBold},
                                                  {"Lato-Bold", QFont::Bold}};
    // A set keeps one entry per distinct width. If two weights fell back to the same face they
    // would measure alike, and the size would be 3 instead of 4.
    QSet<qreal> widths;
    for (const auto &[name, weight] : faces) {
        const QFont font = Font::named(QString::fromLatin1(name), 17).qfont();
        const QFontInfo matched(font);
        EXPECT_EQ(matched.family(), QStringLiteral("Lato")) << name;
        // QFontInfo describes the font Qt really matched, while the QFont itself would just repeat
        // the weight that was asked for.
        EXPECT_EQ(matched.weight(), weight) << name;
        const qreal width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Weekly groceries"));
        EXPECT_GT(width, 0) << name;
        widths.insert(width);
    }
    EXPECT_EQ(widths.size(), 4) << "every weight's outlines are its own";
}

TEST_F(FontPreloadTest, GoneBeforeTheApplicationIsToldOfItDoesNotHang)
{
    // The object is destroyed at the end of each pass without applicationReady() having been
    // called. A mistake here shows up as a test that hangs, not as a failed check.
    for (int i = 0; i < 3; ++i)
        FontPreload preload;
    SUCCEED();
}

TEST_F(FontPreloadTest, QtsOwnWidgetsTakeTheBundledFamilyAtThePlatformsSize)
{
    // Taken before the application font is changed, both as the expected size and to put it back
    // at the end, since that font is shared by the whole process.
    const QFont platform = QApplication::font();
    Font::registerBundledFonts();
    Font::useBundledFamilyForQtWidgets();
    QMenu menu;
    menu.addAction(QStringLiteral("Delete"));
    EXPECT_EQ(QFontInfo(menu.font()).family(), QStringLiteral("Lato"));
    EXPECT_EQ(menu.font().pointSizeF(), platform.pointSizeF()) << "the platform's size, not a screen's";
    QApplication::setFont(platform);
}

}  // namespace
