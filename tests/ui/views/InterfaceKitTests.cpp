/*
 * Checks the colour and icon packs, the icon cache with its background loads, and the shared
 * headers, bars and empty state. The pack tests read fixed tables. The cache tests run real loads
 * on the global thread pool and hold back their delivery with a virtual clock, so a test decides
 * when a finished load reaches the view. The view tests load each view from its nib under a fixed
 * light appearance and reuse one instance with new content, to show that nothing of the earlier
 * content stays.
 */
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/application/Screen.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/views/View.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/packs/ColorsSystem.h"
#include "ui/packs/IconsFeather.h"
#include "ui/views/ButtonsHeaderView.h"
#include "ui/views/IllustrationView.h"
#include "ui/views/ListHeaderView.h"
#include "ui/views/NavigationBarView.h"
#include "ui/views/UndoView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>

namespace {

// ---------------------------------------------------------------- packs

TEST(ColorPacks, TwentyTwoPacksOfFiveNamedByPosition)
{
    // Bound by reference, so that the address comparison further down can show that a second call
    // returns the same container and not a rebuilt one.
    const auto &packs = ColorsSystem::packs();
    ASSERT_EQ(packs.size(), 22u);
    for (const auto &pack : packs)
        EXPECT_EQ(pack->colors().size(), 5);
    // The number in a colour name is the pack's index and the last digit its place in the pack,
    // both counted from 0; the last of the 22 packs therefore ends with p21color4.
    EXPECT_EQ(packs[10]->colors(), (QStringList{"p10color0", "p10color1", "p10color2", "p10color3", "p10color4"}));
    EXPECT_EQ(packs[21]->colors().last(), QStringLiteral("p21color4"));
    EXPECT_EQ(&ColorsSystem::packs(), &packs);
    // Every pack colour exists in the colour table.
    for (const auto &pack : packs)
        for (const QString &name : pack->colors())
            EXPECT_TRUE(kit::Color::named(name).has_value()) << name.toStdString();
}

TEST(ColorPacks, MissingNameKeyShowsTheKeyBetweenAsterisks)
{
    // makePacks takes the name lookup as a parameter, so the test can play a table that lacks one
    // key. Just that key comes back between asterisks, and the pack has to pass it on unchanged.
    const auto packs = ColorsSystem::makePacks([](const QString &key) {
        return key == QLatin1String("kStokholm") ? QStringLiteral("**") + key + QStringLiteral("**") : key;
    });
    EXPECT_EQ(packs[13]->name(), QStringLiteral("**kStokholm**"));
}

TEST(IconPacks, TenPacksOfFiveEachNameOnceWithPictures)
{
    const auto &packs = IconsFeather::packs();
    ASSERT_EQ(packs.size(), 10u);
    // Collects names across all packs, so an icon listed in two packs fails as well as one listed
    // twice in the same pack. Ten packs of five make the 50 icons the preload test counts.
    QSet<QString> seen;
    for (const auto &pack : packs) {
        EXPECT_EQ(pack->icons().size(), 5);
        for (const QString &icon : pack->icons()) {
            EXPECT_FALSE(seen.contains(icon));
            seen.insert(icon);
            EXPECT_TRUE(kit::Image::named(icon)) << icon.toStdString();
        }
    }
    // The result is dereferenced once to get at the found pack and again to reach its name; a name
    // in no pack gives an empty result, as the last check shows.
    EXPECT_EQ((*IconsFeather::packContaining("inbox"))->name(), QStringLiteral("kPackBusiness"));
    EXPECT_EQ((*IconsFeather::packContaining("tag"))->name(), QStringLiteral("kPackPersonal"));
    EXPECT_FALSE(IconsFeather::packContaining("nope"));
}

class IconCache : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Waits first, so that no load still running can use the loader while it is replaced or
        // store an image after the cache has been emptied. Loader and cache are shared by the
        // process and would otherwise carry over into the next test.
        QThreadPool::globalInstance()->waitForDone();
        IconsFeather::setLoader(nullptr);
        IconsFeather::imageCache().removeAllObjects();
    }
};

TEST_F(IconCache, PreloadFillsEveryIconAndLoadWithoutCompletionStores)
{
    IconsFeather::imageCache().removeAllObjects();
    IconsFeather::preloadImages();
    // Loads run on the pool, so the count means something only once the pool is idle.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(IconsFeather::imageCache().count(), 50);
    EXPECT_TRUE(IconsFeather::imageCache().object("map-pin"));
    // Emptied again, so that the star found below can come only from loadImage and not from the
    // preload.
    IconsFeather::imageCache().removeAllObjects();
    IconsFeather::loadImage("star");
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(IconsFeather::imageCache().object("star"));
}

TEST_F(IconCache, CachedIconShowsAtOnceAsTemplateAndMissingOneShowsNothing)
{
    dispatch::ScopedVirtualClock clock;
    // With the image already cached, the view has to show it inside setIcon, before the clock runs
    // anything.
    IconsFeather::imageCache().setObject(kit::Image::named("tag"), "tag");
    kit::ImageView view;
    setIcon(view, "tag");
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.image()->renderingMode(), kit::Image::RenderingMode::alwaysTemplate);
    setIcon(view, "no-such-icon");
    EXPECT_FALSE(view.image());
    // The pool finishes before the clock runs, so whatever the failed load hands back is already
    // queued and gets its chance to change the view.
    QThreadPool::globalInstance()->waitForDone();
    clock->runPending();
    EXPECT_FALSE(view.image());
}

TEST_F(IconCache, LastRequestedIconWinsWhenLoadsFinishOutOfOrder)
{
    dispatch::ScopedVirtualClock clock;
    QSemaphore releaseFirst;
    // The loader is called on a pool thread. It holds "heart" at the semaphore until the test
    // releases it, while "star" passes straight through, which turns the order of finishing
    // around.
    IconsFeather::setLoader([&](const QString &name) {
        if (name == QLatin1String("heart"))
            releaseFirst.acquire();
        return kit::Image::named(name);
    });
    kit::ImageView view;
    setIcon(view, "heart");
    setIcon(view, "star");
    QElapsedTimer waited;
    waited.start();
    // Waits until the star's delivery is queued; the heart is still held and cannot be the one
    // counted. The limit of 60 seconds keeps a load that never arrives from hanging the run.
    while (clock->pendingCount() < 1 && waited.elapsed() < 60000)
        QThread::yieldCurrentThread();
    clock->runPending();
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.image()->name(), QStringLiteral("star"));
    // Now the older request finishes last. Its delivery has to be dropped, because the view has
    // since asked for another icon.
    releaseFirst.release();
    QThreadPool::globalInstance()->waitForDone();
    clock->runPending();
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.image()->name(), QStringLiteral("star"));
}

// ---------------------------------------------------------------- bars, headers, banner

class HeaderOwner : public ButtonsHeaderViewDelegate, public IllustrationViewDelegate {
public:
    // One counter for each callback, so a test can tell how many taps arrived.
    int left = 0, right = 0, button = 0;
    void didTapLeftButton() override { ++left; }
    void didTapRightButton() override { ++right; }
    void didTapButton() override { ++button; }
};

class SharedViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the appearance, so the colour comparisons do not depend on the settings of the
        // machine.
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        registerInterfaceKitNibs();
    }
};

TEST_F(SharedViews, HeadersBannerAndEmptyState)
{
    std::unique_ptr<ButtonsHeaderView> header(kit::View::loadFromNib<ButtonsHeaderView>());
    auto owner = std::make_shared<HeaderOwner>();
    ButtonsHeaderViewBinding{{"Overdue", "Hide", "Reschedule", false}, owner}.bind(*header);
    EXPECT_EQ(header->titleLabel->textColor(), kit::Color::systemRed());
    EXPECT_FALSE(header->bulletLabel->isHidden());
    header->buttonLeft->sendActions(kit::ControlEvent::touchUpInside);
    header->buttonRight->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(owner->left + owner->right, 2);
    // The same header is bound again, so this bind has to undo the red title and the visible
    // button left by the first.
    ButtonsHeaderViewBinding{{"Today", "", "", true}, nullptr}.bind(*header);
    EXPECT_TRUE(header->buttonLeft->isHidden());
    EXPECT_EQ(header->titleLabel->textColor(), *kit::Color::named("textColor"));
    header->buttonLeftAction();  // no owner: nothing

    std::unique_ptr<UndoView> undo(kit::View::loadFromNib<UndoView>());
    EXPECT_EQ(undo->cancelViewTitleLabel->text(), foundation::localized("kCompleted"));
    EXPECT_EQ(undo->cancelViewButton->title(), foundation::localized("kUndo"));

    std::unique_ptr<IllustrationView> empty(kit::View::loadFromNib<IllustrationView>());
    // An unknown picture and a missing button text at once: both parts have to hide, which also
    // gives the smallest height for the comparison below.
    empty->configure("no-such-image", "Title", "Sub", std::nullopt, owner);
    EXPECT_TRUE(empty->button->isHidden());
    EXPECT_TRUE(empty->emptyView->isHidden());
    EXPECT_FALSE(empty->imageView->image());
    const int withoutButton = empty->sizeHint().height();
    empty->configure("illustrationNoTasks", "Title", "Sub", QStringLiteral("Show"), owner);
    EXPECT_FALSE(empty->button->isHidden());
    // The screens place it at the height it asks for: picture, texts and the button that came.
    empty->invalidateLayoutCaches();
    // At least, not exactly, because the second configure brings the picture as well as the
    // button.
    EXPECT_GE(empty->sizeHint().height(), withoutButton + empty->button->sizeHint().height());
    EXPECT_GE(empty->sizeHint().height(), 180 + 2 * IllustrationView::contentMargin);
    empty->buttonAction();
    EXPECT_EQ(owner->button, 1);
    // The test lets go of its owner and taps once more. The call only has to return, since the
    // counter can no longer be read.
    owner.reset();
    empty->buttonAction();

    std::unique_ptr<ListHeaderView> list(kit::View::loadFromNib<ListHeaderView>());
    // With nothing set, the header falls back to the tag icon in system gray.
    list->configure({});
    ASSERT_TRUE(list->imageView->image());
    EXPECT_EQ(list->imageView->image()->name(), QStringLiteral("tag"));
    EXPECT_EQ(list->imageView->tintColor(), kit::Color::systemGray());

    // The scale is set before the bar is loaded, because the separator is sized to one device
    // pixel: 1 / 2.0 gives 0.5 points.
    kit::ScopedScreenMetrics scale2({2.0, QRectF(0, 0, 1440, 900)});
    std::unique_ptr<NavigationBarView> bar(kit::View::loadFromNib<NavigationBarView>());
    EXPECT_DOUBLE_EQ(bar->separatorViewHeightConstraint->constant(), 0.5);
    EXPECT_TRUE(bar->leftButton->isHidden());
}

// Screens show one picture after another in the same view: a long subtitle after a short one
// gets every line it wraps to, at any width the screen gives.
TEST_F(SharedViews, AnEmptyStateShowsEveryLineOfItsSubtitleAfterAShorterOne)
{
    std::unique_ptr<IllustrationView> empty(kit::View::loadFromNib<IllustrationView>());
    const QString longer = QStringLiteral("Every task due today is complete. Enjoy the rest of your day, and the evening too.");
    for (const int width : {672, 420, 300}) {
        SCOPED_TRACE(width);
        empty->configure("illustrationNoTasks", "Nothing to do", "Add a task.", std::nullopt, nullptr);
        // Cached sizes are dropped before the height is asked for, or the height for the earlier
        // text could come back. Posted layout requests are then delivered by hand, as no event
        // loop runs here, so the geometry is final when it is measured.
        auto place = [&] {
            empty->invalidateLayoutCaches();
            empty->resize(width, empty->heightForWidth(width));
            empty->layoutIfNeeded();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        };
        place();
        empty->configure("illustrationCompletedTasks", "All done", longer, QStringLiteral("Show"), nullptr);
        place();
        kit::Label *subtitle = empty->subtitleLabel;
        EXPECT_LE(subtitle->geometry().right(), width);
        // Measured at the width the label really got, which may be narrower than the view.
        EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width()))
            << "at " << subtitle->width() << " wide the subtitle needs " << subtitle->heightForWidth(subtitle->width());
    }
}

}  // namespace
