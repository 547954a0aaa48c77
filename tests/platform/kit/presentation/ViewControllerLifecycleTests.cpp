/*
 * Checks which lifecycle calls controllers hear, and in what order, as they are put into windows,
 * into parents and into chains of presentation. Recording controllers append each call to one
 * shared list, and taking the list also empties it, so a comparison covers only what happened
 * since the last taking. No clock or event loop is driven: the calls must have been made by the
 * time the triggering line returns.
 */
#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/presentation/Window.h"

#include <gtest/gtest.h>

using kit::ViewController;
using kit::Window;
using kittest::RecordingViewController;

namespace {

class ViewControllerLifecycle : public kittest::KitTest {
protected:
    // Shared by the controllers that make builds, so calls to different controllers fall into one
    // sequence that can be compared.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    std::shared_ptr<RecordingViewController> make(const QString &name)
    {
        return std::make_shared<RecordingViewController>(name, log);
    }
    QStringList take()
    {
        QStringList out = *log;
        log->clear();
        return out;
    }
};

TEST_F(ViewControllerLifecycle, ViewIsLoadedOnFirstUseOnly)
{
    auto vc = make("A");
    EXPECT_FALSE(vc->isViewLoaded());
    // Asks without loading. It has to come before view(), which loads the view and would spoil the
    // check.
    EXPECT_EQ(vc->viewIfLoaded(), nullptr);
    kit::View *v = vc->view();
    EXPECT_TRUE(vc->isViewLoaded());
    EXPECT_EQ(vc->view(), v);
    EXPECT_EQ(vc->viewDidLoadCount, 1);
    EXPECT_EQ(v->owningViewController(), vc.get());
}

TEST_F(ViewControllerLifecycle, RootAppearsWhenWindowShowsAndDisappearsWhenHidden)
{
    auto window = std::make_shared<Window>();
    auto root = make("root");
    // Installing the root loads its view even though the window is hidden. The appearance calls
    // wait until the window is shown.
    window->setRootViewController(root);
    EXPECT_EQ(kittest::lines(take()), kittest::lines(QStringList{"root:viewDidLoad"}));

    window->makeKeyAndVisible();
    // A list with a comma in it needs parentheses of its own, because the macro would otherwise
    // split it into two arguments.
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"root:willAppear", "root:didAppear"})));
    EXPECT_TRUE(root->isAppeared());

    window->makeKeyAndVisible();  // already on screen: nothing again
    EXPECT_TRUE(take().isEmpty());

    window->setVisible(false);
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"root:willDisappear", "root:didDisappear"})));
}

TEST_F(ViewControllerLifecycle, ReplacingTheRootOfAVisibleWindow)
{
    auto window = std::make_shared<Window>();
    auto first = make("first");
    auto second = make("second");
    window->setRootViewController(first);
    window->makeKeyAndVisible();
    take();

    // The old root hears both of its disappearance calls before the new root so much as loads its
    // view, so the two are not on screen together.
    window->setRootViewController(second);
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"first:willDisappear", "first:didDisappear", "second:viewDidLoad",
                                   "second:willAppear", "second:didAppear"})));
    EXPECT_EQ(window->rootViewController(), second);
    EXPECT_EQ(second->view()->parentWidget(), window.get());
}

TEST_F(ViewControllerLifecycle, ChildrenAppearAfterTheirParentInEachPhase)
{
    auto window = std::make_shared<Window>();
    auto parent = make("parent");
    auto child = make("child");
    // Containment goes in three steps: addChild, then adding the view, then didMove, which the
    // caller has to send itself.
    parent->addChild(child);
    parent->view()->addSubview(child->view());
    child->didMove(parent.get());
    window->setRootViewController(parent);
    take();

    window->makeKeyAndVisible();
    // The phases interleave: parent and child both hear willAppear before either hears didAppear.
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"parent:willAppear", "child:willAppear", "parent:didAppear", "child:didAppear"})));

    window->setVisible(false);
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"parent:willDisappear", "child:willDisappear", "parent:didDisappear",
                                   "child:didDisappear"})));
}

TEST_F(ViewControllerLifecycle, ChildAddedToAnAppearedParentAppearsWhenItsViewIsAdded)
{
    auto window = std::make_shared<Window>();
    auto parent = make("parent");
    window->setRootViewController(parent);
    window->makeKeyAndVisible();
    take();

    auto child = make("child");
    // Only announces the move. The child's view is not loaded until view() is called below, and
    // putting it into the visible tree is what makes the child appear.
    parent->addChild(child);
    EXPECT_EQ(kittest::lines(take()), kittest::lines(QStringList{"child:willMove"}));
    EXPECT_EQ(child->parent(), parent);
    parent->view()->addSubview(child->view());
    child->didMove(parent.get());
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"child:viewDidLoad", "child:willAppear", "child:didAppear", "child:didMove"})));

    // The caller announces the removal, taking the view out makes the child disappear, and
    // removeFromParent sends didMove(nil) by itself. That differs from adding, where didMove is
    // left to the caller.
    child->willMove(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParent();
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"child:willMove(nil)", "child:willDisappear", "child:didDisappear", "child:didMove(nil)"})));
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_TRUE(parent->isAppeared());
}

TEST_F(ViewControllerLifecycle, NothingFiresOffScreenOrForChildrenOutsideTheParentsView)
{
    auto parent = make("parent");
    auto child = make("child");
    parent->addChild(child);
    parent->view()->addSubview(child->view());  // no window at all
    auto stray = make("stray");
    // A child by containment only, with its view outside the parent's view. It must therefore miss
    // the parent's appearance calls, and no stray line may show up in the log.
    parent->addChild(stray);
    stray->loadViewIfNeeded();  // its view is in no tree
    take();

    auto window = std::make_shared<Window>();
    window->setRootViewController(parent);
    window->makeKeyAndVisible();
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"parent:willAppear", "child:willAppear", "parent:didAppear", "child:didAppear"})));
    EXPECT_EQ(stray->appearanceState(), ViewController::AppearanceState::disappeared);
}

TEST_F(ViewControllerLifecycle, ContainerThatManagesAppearanceGetsNoForwarding)
{
    class ManualContainer : public RecordingViewController {
    public:
        using RecordingViewController::RecordingViewController;
        // Returning false stops the container's own appearance from reaching its children, so the
        // child stays disappeared although its view is in a visible window.
        bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
    };
    auto window = std::make_shared<Window>();
    auto container = std::make_shared<ManualContainer>("container", log);
    auto child = make("child");
    container->addChild(child);
    container->view()->addSubview(child->view());
    window->setRootViewController(container);
    window->makeKeyAndVisible();
    take();
    EXPECT_EQ(child->appearanceState(), ViewController::AppearanceState::disappeared);

    // The container drives its child itself.
    child->beginAppearanceTransition(true, true);
    EXPECT_EQ(child->appearanceState(), ViewController::AppearanceState::appearing);
    // Begin sends willAppear and leaves the child in the appearing state. Each begin needs this
    // matching end, which sends didAppear.
    child->endAppearanceTransition();
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"child:willAppear", "child:didAppear"})));
}

TEST_F(ViewControllerLifecycle, AddingAChildThatHasAnotherParentMovesIt)
{
    auto a = make("a");
    auto b = make("b");
    auto child = make("child");
    a->addChild(child);
    b->addChild(child);
    // The child leaves a before b is announced, and no willMove(nil) is heard on the way. There is
    // no final didMove, because that is for the caller to send.
    EXPECT_EQ(kittest::lines(take()), kittest::lines((QStringList{"child:willMove", "child:didMove(nil)", "child:willMove"})));
    EXPECT_TRUE(a->children().empty());
    ASSERT_EQ(b->children().size(), 1u);
    EXPECT_EQ(child->parent(), b);
    // The search starts above the child: the child is itself a RecordingViewController, yet its
    // parent is the answer.
    EXPECT_EQ(child->nearestAncestor<RecordingViewController>(), b);
}

TEST_F(ViewControllerLifecycle, ViewOutlivesNoControllerAndDetachedViewGoesWithIt)
{
    // QPointer becomes null when its object is destroyed, so both views can be examined after
    // their controllers have gone.
    QPointer<kit::View> detached;
    QPointer<kit::View> attached;
    kit::View holder;
    {
        auto a = make("a");
        detached = a->view();
        auto b = make("b");
        attached = b->view();
        // Placing the view in another tree is what lets it outlive its controller.
        holder.addSubview(attached);
    }
    EXPECT_TRUE(detached.isNull());
    ASSERT_FALSE(attached.isNull());
    // The surviving view must drop its link to the controller, or it would hand out a dangling
    // pointer.
    EXPECT_EQ(attached->owningViewController(), nullptr);
}

TEST_F(ViewControllerLifecycle, PresentationWithoutADriverRecordsTheChain)
{
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    bool done = false;
    a->present(b, true, [&] { done = true; });
    b->present(c, false);
    // True without any wait, although animation was asked for: with nothing to animate, present
    // finishes within the call.
    EXPECT_TRUE(done);
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(b->presentingViewController(), a);
    EXPECT_EQ(c->presentingViewController(), b);

    // Dismissing from the bottom of the chain takes the whole chain away.
    a->dismiss(false);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(b->presentedViewController(), nullptr);
    // The top of the chain is checked as well, since clearing only the link between a and b would
    // leave c still tied to b.
    EXPECT_EQ(c->presentingViewController(), nullptr);
}

}  // namespace
