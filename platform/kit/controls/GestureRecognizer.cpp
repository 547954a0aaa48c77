/*
 * Turns a view's left-button and hover events into gesture states and runs the attached actions as
 * the state changes. A recognizer watches its view as an event filter and passes points to the
 * touch and hover methods; setState then decides whether a gesture may begin, runs the actions and
 * returns a finished gesture to possible. All recognizers share one list of those now running,
 * which is how a gesture in one view can keep another from beginning.
 */
#include "platform/kit/controls/GestureRecognizer.h"

#include "platform/kit/controls/GestureRecognizerDelegate.h"

#include <QEvent>
#include <QHoverEvent>
#include <QMouseEvent>

#include <algorithm>

namespace kit {
namespace {
// Holds plain pointers to recognizers in began or changed. setState keeps it current and the
// destructor takes out what is left.
std::vector<GestureRecognizer *> &running()
{
    static std::vector<GestureRecognizer *> list;
    return list;
}

bool isRunningState(GestureRecognizer::State s)
{
    return s == GestureRecognizer::State::began || s == GestureRecognizer::State::changed;
}
}  // namespace

GestureRecognizer::GestureRecognizer(Action action)
{
    if (action)
        actions_.push_back(std::move(action));
}

// Leaves the shared list so that mayBegin does not ask a destroyed recognizer for its delegate. No
// cancelled state is sent, so actions do not run here.
GestureRecognizer::~GestureRecognizer()
{
    auto &list = running();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Moves the recognizer to another view, leaving the old one first; null only detaches. The view
// becomes its parent and deletes it along with itself.
void GestureRecognizer::addToView(QWidget *view)
{
    if (view_ == view)
        return;
    removeFromView();
    view_ = view;
    if (!view)
        return;
    setParent(view);
    view->installEventFilter(this);
    if (wantsHover())
        view->setAttribute(Qt::WA_Hover, true);
}

void GestureRecognizer::removeFromView()
{
    if (!view_)
        return;
    // Cancelled while view_ is still set, so an action can still ask for the location in another
    // widget.
    if (isRunningState(state_))
        setState(State::cancelled);
    view_->removeEventFilter(this);
    view_ = nullptr;
    // From here on no parent owns the recognizer; whoever detached it has to keep or delete it.
    setParent(nullptr);
}

std::vector<GestureRecognizer *> GestureRecognizer::recognizers(const QWidget *view)
{
    std::vector<GestureRecognizer *> list;
    if (!view)
        return list;
    for (QObject *child : view->children()) {
        if (auto *r = qobject_cast<GestureRecognizer *>(child); r && r->view_ == view)
            list.push_back(r);
    }
    return list;
}

void GestureRecognizer::addTarget(Action action)
{
    if (action)
        actions_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) {
        // Forgets the press, so if it is enabled again with the button still down, the rest of
        // that drag is ignored until a new press.
        tracking_ = false;
        if (isRunningState(state_))
            setState(State::cancelled);
    }
}

// The recognizer's own delegate can refuse outright. After that, every other running gesture must
// be accepted by at least one of the two delegates; with no delegates, a single running gesture
// anywhere is enough to refuse.
bool GestureRecognizer::mayBegin()
{
    if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this))
        return false;
    for (GestureRecognizer *other : running()) {
        if (other == this)
            continue;
        auto mine = delegate();
        auto theirs = other->delegate();
        const bool allowed = (mine && mine->gestureRecognizerShouldRecognizeSimultaneously(*this, *other)) ||
                             (theirs && theirs->gestureRecognizerShouldRecognizeSimultaneously(*other, *this));
        if (!allowed)
            return false;
    }
    return true;
}

void GestureRecognizer::setState(State state)
{
    // Only a fresh start is checked, not a gesture already under way. A refused one becomes
    // failed: it stays off the list, runs no action and goes straight back to possible below.
    if (state == State::began && state_ != State::began && !isRunningState(state_) && !mayBegin())
        state = State::failed;
    state_ = state;
    auto &list = running();
    if (isRunningState(state)) {
        if (std::find(list.begin(), list.end(), this) == list.end())
            list.push_back(this);
    } else {
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // The list is already up to date when actions run, and they still see ended or cancelled,
    // because the return to possible comes afterwards.
    if (state == State::began || state == State::changed || state == State::ended || state == State::cancelled)
        runActions();
    finishIfDone();
}

void GestureRecognizer::runActions()
{
    QPointer<GestureRecognizer> self(this);
    // Works on a copy because an action may call addTarget, which can move the vector's storage; a
    // target added this way first runs at the next state change.
    const auto actions = actions_;
    for (const auto &a : actions) {
        if (!self)
            return;
        a(*this);
    }
}

void GestureRecognizer::finishIfDone()
{
    if (state_ == State::ended || state_ == State::cancelled || state_ == State::failed) {
        // Assigned directly, not through setState, so the return to possible runs no action.
        // Clearing tracking_ makes the remaining moves of the same press go unheard.
        state_ = State::possible;
        tracking_ = false;
        reset();
    }
}

QPointF GestureRecognizer::location(const QWidget *inView) const
{
    if (!inView || !view_ || inView == view_)
        return location_;
    // Goes through whole global pixels, so a fraction is rounded (10.6 becomes 11); in the
    // recognizer's own view the point is returned exactly.
    return QPointF(inView->mapFromGlobal(view_->mapToGlobal(location_.toPoint())));
}

void GestureRecognizer::touchesBegan(const QPointF &point)
{
    location_ = point;
}

void GestureRecognizer::touchesMoved(const QPointF &point)
{
    location_ = point;
}

void GestureRecognizer::touchesEnded(const QPointF &point)
{
    location_ = point;
}

void GestureRecognizer::touchesCancelled()
{
    if (isRunningState(state_))
        setState(State::cancelled);
}

// Returns false in every case, so the view and its other recognizers still receive the event.
bool GestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view_ || !enabled_)
        return false;
    QPointer<GestureRecognizer> self(this);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            tracking_ = true;
            touchesBegan(e->position());
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        // A move counts only after a left press seen here, and only while that button is still
        // down.
        if (tracking_ && (e->buttons() & Qt::LeftButton))
            touchesMoved(e->position());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (tracking_ && e->button() == Qt::LeftButton) {
            // Cleared before touchesEnded, so code run from there already finds the press over.
            tracking_ = false;
            touchesEnded(e->position());
        }
        break;
    }
    case QEvent::HoverEnter:
        if (wantsHover())
            hoverEntered(static_cast<QHoverEvent *>(event)->position());
        break;
    case QEvent::HoverMove:
        if (wantsHover())
            hoverMoved(static_cast<QHoverEvent *>(event)->position());
        break;
    case QEvent::HoverLeave:
        if (wantsHover())
            hoverExited(static_cast<QHoverEvent *>(event)->position());
        break;
    default: break;
    }
    return false;
}

}  // namespace kit
