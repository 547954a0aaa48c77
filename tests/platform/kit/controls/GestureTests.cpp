/*
 * Drives the tap, pan and hover recognizers attached to a view and checks the states their
 * callbacks report. Input takes two routes: real Qt mouse and hover events sent to the view, or
 * direct touches calls where a test needs exact points and times. Velocity depends on the time
 * between touches, so the pan test moves the fixture's clock by hand before the moves it measures.
 * The simultaneous test uses no callbacks and reads the state of two recognizers directly.
 */
#include "tests/platform/kit/presentation/KitNavSupport.h"

#include "platform/kit/controls/GestureRecognizerDelegate.h"
#include "platform/kit/controls/HoverGestureRecognizer.h"
#include "platform/kit/controls/PanGestureRecognizer.h"
#include "platform/kit/controls/TapGestureRecognizer.h"

#include <QHoverEvent>
#include <QTest>

using kit::GestureRecognizer;
using State = kit::GestureRecognizer::State;

namespace {

class Gestures : public kitnav::KitNavTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because make, show and clock are inherited from it.
        kitnav::KitNavTest::SetUp();
        root = make("root");
        show(root);
        pad = new kit::View;
        root->view()->addSubview(pad);
        pad->setFrame(QRectF(100, 100, 300, 300));
    }
    std::shared_ptr<kittest::RecordingViewController> root;
    kit::View *pad = nullptr;
};

TEST_F(Gestures, ATapIsAPressAndAReleaseInPlace)
{
    int taps = 0;
    QPointF where;
    auto *tap = new kit::TapGestureRecognizer([&](GestureRecognizer &r) {
        ++taps;
        where = r.location(pad);
        EXPECT_EQ(r.state(), State::ended);
    });
    tap->addToView(pad);
    EXPECT_EQ(tap->parent(), pad);
    QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(where, QPointF(30, 40));
    // The callback saw ended, yet afterwards the state is possible again, so one recognizer serves
    // many taps.
    EXPECT_EQ(tap->state(), State::possible) << "ready for the next one";

    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(30, 40));
    // The pointer travels 50 points while pressed, so the release must not count although it lands
    // on the same view.
    QTest::mouseMove(pad, QPoint(80, 40));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(80, 40));
    EXPECT_EQ(taps, 1) << "a drag is no tap";

    tap->setEnabled(false);
    QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(taps, 1);
}

TEST_F(Gestures, APanReportsTranslationAndVelocityOnTheClock)
{
    std::vector<State> states;
    QPointF lastTranslation, endVelocity;
    auto *pan = new kit::PanGestureRecognizer([&](GestureRecognizer &r) {
        auto &p = static_cast<kit::PanGestureRecognizer &>(r);
        states.push_back(p.state());
        lastTranslation = p.translation();
        if (p.state() == State::ended)
            endVelocity = p.velocity();
    });
    pan->addToView(pad);
    pan->touchesBegan(QPointF(50, 50));
    clock->advance(0.05);
    pan->touchesMoved(QPointF(50, 55));
    EXPECT_TRUE(states.empty()) << "under the hysteresis";
    clock->advance(0.05);
    // The translation counts from the press, not from where the hysteresis was passed: 70 - 50 =
    // 20.
    pan->touchesMoved(QPointF(50, 70));
    EXPECT_EQ(states, std::vector<State>{State::began});
    EXPECT_EQ(lastTranslation, QPointF(0, 20));
    // Resetting moves only the origin of the translation. The next move from 70 to 90 reads 20
    // rather than 40, while the velocity still uses the real positions.
    pan->setTranslation(QPointF(0, 0));
    clock->advance(0.05);
    pan->touchesMoved(QPointF(50, 90));
    EXPECT_EQ(lastTranslation, QPointF(0, 20)) << "measured from where it was reset";
    clock->advance(0.05);
    pan->touchesEnded(QPointF(50, 110));
    EXPECT_EQ(states, (std::vector<State>{State::began, State::changed, State::ended}));
    // From y 70 to 110 in 0.1 s gives 400. An average over the whole 0.2 s would give 60 / 0.2 =
    // 300 and fail.
    EXPECT_NEAR(endVelocity.y(), 400, 1) << "40 points in the last 0.1 s";
    EXPECT_NEAR(endVelocity.x(), 0, 1e-9);
}

TEST_F(Gestures, APanFollowsTheMouse)
{
    int began = 0, ended = 0;
    auto *pan = new kit::PanGestureRecognizer([&](GestureRecognizer &r) {
        if (r.state() == State::began)
            ++began;
        if (r.state() == State::ended)
            ++ended;
    });
    pan->addToView(pad);
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(pad, QPoint(10, 40));
    QTest::mouseMove(pad, QPoint(10, 80));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(10, 80));
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}

// Answers with a flag, so a test can change the verdict between two attempts.
class Simultaneous : public kit::GestureRecognizerDelegate {
public:
    bool allow = false;
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer &, GestureRecognizer &) override { return allow; }
};

TEST_F(Gestures, TwoPansRunTogetherOnlyWhenADelegateAllowsIt)
{
    auto *outer = new kit::PanGestureRecognizer;
    outer->addToView(root->view());
    auto *inner = new kit::PanGestureRecognizer;
    inner->addToView(pad);
    auto delegate = std::make_shared<Simultaneous>();
    inner->setDelegate(delegate);

    // The outer pan is never ended, so it is still running during both attempts of the inner one.
    outer->touchesBegan(QPointF(0, 0));
    outer->touchesMoved(QPointF(0, 30));
    ASSERT_EQ(outer->state(), State::began);
    inner->touchesBegan(QPointF(0, 0));
    inner->touchesMoved(QPointF(0, 30));
    EXPECT_EQ(inner->state(), State::possible) << "failed and reset";

    delegate->allow = true;
    // The refused attempt left the inner pan at possible, so it can start again without a
    // touchesEnded.
    inner->touchesBegan(QPointF(0, 0));
    inner->touchesMoved(QPointF(0, 30));
    EXPECT_EQ(inner->state(), State::began);
    EXPECT_EQ(outer->state(), State::began);
}

TEST_F(Gestures, HoverBeginsOnEnteringChangesOnMovesAndEndsOnLeaving)
{
    std::vector<State> states;
    auto *hover = new kit::HoverGestureRecognizer([&](GestureRecognizer &r) { states.push_back(r.state()); });
    hover->addToView(pad);
    // Qt sends hover events only to widgets with this attribute. It is checked on its own because
    // sendEvent below would deliver the events without it.
    EXPECT_TRUE(pad->testAttribute(Qt::WA_Hover));
    const QPointF inside(20, 20);
    QHoverEvent enter(QEvent::HoverEnter, inside, inside, QPointF(-1, -1));
    QCoreApplication::sendEvent(pad, &enter);
    QHoverEvent move(QEvent::HoverMove, QPointF(25, 20), QPointF(25, 20), inside);
    QCoreApplication::sendEvent(pad, &move);
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(25, 20));
    QCoreApplication::sendEvent(pad, &leave);
    EXPECT_EQ(states, (std::vector<State>{State::began, State::changed, State::ended}));
    // The location follows the leave event too, even though that point lies outside the view.
    EXPECT_EQ(hover->location(), QPointF(-1, -1));
}

}  // namespace
