// The undo banner's fades on the virtual clock: a fade that is overtaken by the next show or
// hide stops where it is instead of pulling the banner back its own way.

#include "modules/common/taskrows/UndoBanner.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/views/View.h"
#include "platform/kit/views/ViewAnimation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the undo banner's show and hide on a container view and samples the container's alpha
// frame by frame, so that a fade pulling the wrong way shows up as one step in the wrong
// direction. Time moves only when a test calls play, which makes each overlap of two fades land on
// a chosen frame. The clock is declared first and so destroyed last, after the banner and the
// container.
class UndoBannerFades : public ::testing::Test {
protected:
    UndoBannerFades()
    {
        // As the screens build it: hidden, fully transparent.
        container.setHidden(true);
        container.setAlpha(0);
    }

    // The banner's alpha at every frame over `seconds`.
    std::vector<double> play(double seconds)
    {
        std::vector<double> seen;
        // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 6 frames even if the product
        // falls just short of 6.
        const int frames = int(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock->advance(1.0 / 60);
            // Sampled after the advance: the alpha from before the first frame is not in the list.
            seen.push_back(container.alpha());
        }
        return seen;
    }

    static bool neverRises(const std::vector<double> &alphas)
    {
        // Equal neighbours pass, so a fade may rest at its end value.
        for (std::size_t i = 1; i < alphas.size(); ++i)
            if (alphas[i] > alphas[i - 1])
                return false;
        return true;
    }

    static bool neverFalls(const std::vector<double> &alphas)
    {
        for (std::size_t i = 1; i < alphas.size(); ++i)
            if (alphas[i] < alphas[i - 1])
                return false;
        return true;
    }

    dispatch::ScopedVirtualClock clock;
    kit::ScopedInstantAnimations animated{false};
    kit::View container;
    UndoBanner banner;
};

TEST_F(UndoBannerFades, AShowAfterAQuickHideFadesInAgain)
{
    banner.show(&container);
    play(0.1);
    banner.hide(&container, false);
    EXPECT_TRUE(container.isHidden());
    play(1);
    EXPECT_EQ(container.alpha(), 0) << "the fade-in stopped with the hide";

    banner.show(&container);
    EXPECT_FALSE(container.isHidden());
    const auto alphas = play(UndoBanner::fade);
    ASSERT_FALSE(alphas.empty());
    // An unfaded show would already read 1 on this first frame.
    EXPECT_LT(alphas.front(), 0.5) << "it fades in rather than appearing at once";
    EXPECT_TRUE(neverFalls(alphas));
    EXPECT_EQ(container.alpha(), 1);
}

TEST_F(UndoBannerFades, AHideDuringTheFadeInGoesStraightDown)
{
    banner.show(&container);
    play(0.1);
    banner.hide(&container, true);
    const auto alphas = play(UndoBanner::fade + 0.2);
    EXPECT_TRUE(neverRises(alphas));
    EXPECT_EQ(container.alpha(), 0);
    EXPECT_TRUE(container.isHidden());
}

TEST_F(UndoBannerFades, AShowDuringTheFadeOutBringsItBackAndKeepsIt)
{
    banner.show(&container);
    play(UndoBanner::showFor + 0.1);   // the fade-out has begun
    ASSERT_LT(container.alpha(), 1);
    ASSERT_GT(container.alpha(), 0);
    banner.show(&container);
    // Runs past the moment when the overtaken fade-out would have ended and hidden the container.
    const auto alphas = play(UndoBanner::fade + 0.2);
    EXPECT_TRUE(neverFalls(alphas));
    EXPECT_EQ(container.alpha(), 1);
    EXPECT_FALSE(container.isHidden());
    play(UndoBanner::showFor - UndoBanner::fade - 0.4);
    EXPECT_FALSE(container.isHidden()) << "5 s after the latest show";
    // Together with the plays above this reaches showFor + fade + 0.2 after the second show.
    play(UndoBanner::fade + 0.4);
    EXPECT_TRUE(container.isHidden());
}

}  // namespace
