/*
 * Checks that a window without a style of its own takes on a new system style at once and its
 * views are told, while a window with an override keeps its colours and its views hear nothing.
 */
#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/views/Color.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/Window.h"

namespace {

class TraitCounter : public kit::View {
public:
    int changes = 0;

protected:
    void traitCollectionDidChange(const kit::TraitCollection &) override { ++changes; }
};

class FollowSystemAppearance : public kittest::KitTest {};

// A window that follows the desktop redraws when the desktop switches; one with a theme of its own keeps it.
TEST_F(FollowSystemAppearance, WindowsFollowTheDesktopLiveUnlessTheyHaveATheme)
{
    auto following = std::make_shared<kit::Window>();
    auto themed = std::make_shared<kit::Window>();
    themed->setOverrideUserInterfaceStyle(kit::UserInterfaceStyle::light);
    auto *a = new TraitCounter;
    auto *b = new TraitCounter;
    following->addSubview(a);
    themed->addSubview(b);
    const kit::Color text = *kit::Color::named(QStringLiteral("textColor"));
    ASSERT_EQ(a->resolvedColor(text), text.lightValue());

    // Replacing the provider is the switch itself. No event is run and no view is called before
    // the checks, so the change has to reach the view within this call.
    kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::dark; });
    EXPECT_EQ(a->resolvedColor(text), text.darkValue());
    EXPECT_EQ(a->changes, 1) << "the view hears of the switch without being touched";
    EXPECT_EQ(b->resolvedColor(text), text.lightValue());
    EXPECT_EQ(b->changes, 0);
}

}  // namespace
