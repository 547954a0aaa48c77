#include "platform/kit/presentation/Window.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/application/WindowScene.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>

#include <algorithm>

namespace kit {
namespace {
std::vector<Window *> &liveWindows()
{
    static std::vector<Window *> list;
    return list;
}
}  // namespace

Window::Window(const std::shared_ptr<WindowScene> &windowScene)
    : View(nullptr)
    , scene_(windowScene)
{
    // Views ask whether they are on screen from below the windows.
    View::setOnScreenTest(&Window::isOnScreen);
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (windowScene) {
        windowScene->addWindow(this);
        if (windowScene->titlebar().titleVisibility == Titlebar::TitleVisibility::hidden)
            setWindowTitle(QString());
    }
    liveWindows().push_back(this);
    // A window that follows the desktop repaints as soon as the desktop switches light or dark.
    connect(&SystemAppearance::shared(), &SystemAppearance::styleChanged, this, [this] { updateTraitsInSubtree(); });
}

Window::~Window()
{
    if (auto s = scene_.lock())
        s->removeWindow(this);
    auto &list = liveWindows();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (root_ && root_->viewIfLoaded() && root_->viewIfLoaded()->parentWidget() == this)
        View::removeWidgetFromSuperview(root_->viewIfLoaded());
}

std::vector<std::shared_ptr<Window>> Window::allWindows()
{
    std::vector<std::shared_ptr<Window>> list;
    for (Window *w : liveWindows()) {
        if (auto strong = w->weak_from_this().lock())
            list.push_back(strong);
    }
    return list;
}

void Window::setRootViewController(const std::shared_ptr<ViewController> &viewController)
{
    if (viewController == root_)
        return;
    auto old = root_;
    root_ = viewController;
    if (old && old->viewIfLoaded() && old->viewIfLoaded()->parentWidget() == this)
        old->viewIfLoaded()->removeFromSuperview();
    if (root_) {
        View *v = root_->view();
        v->setTranslatesAutoresizingMaskIntoConstraints(true);
        insertSubview(v, 0);
        v->setFrame(bounds());
    }
}

void Window::makeKeyAndVisible()
{
    if (auto s = scene_.lock(); s && s->titlebar().titleVisibility == Titlebar::TitleVisibility::hidden)
        setWindowTitle(QString());
    setVisible(true);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
    activateWindow();
}

bool Window::isKeyWindow() const
{
    return QApplication::activeWindow() == this;
}

bool Window::isOnScreen(const QWidget *widget)
{
    const Window *w = windowOf(widget);
    return w && w->onScreen_;
}

Window *Window::windowOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    return dynamic_cast<Window *>(const_cast<QWidget *>(widget)->window());
}

void Window::setVisible(bool visible)
{
    const bool was = onScreen_;
    if (visible) {
        View::setVisible(true);
        onScreen_ = true;
        updateTraitsInSubtree();
        layoutIfNeeded();
    } else {
        onScreen_ = false;
        View::setVisible(false);
    }
    if (was != onScreen_)
        ViewController::viewHierarchyDidChange(this, was, onScreen_);
}

void Window::layoutSubviews()
{
    if (root_ && root_->viewIfLoaded() && root_->viewIfLoaded()->parentWidget() == this)
        root_->viewIfLoaded()->setFrame(bounds());
    View::layoutSubviews();
}

void Window::changeEvent(QEvent *event)
{
    View::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    const bool active = isActiveWindow();
    if (active == wasActive_)
        return;
    wasActive_ = active;
    foundation::NotificationCenter::defaultCenter().post(
        active ? NotificationNames::windowDidBecomeMain : NotificationNames::windowDidResignMain, this);
}

namespace {
const char *const focusScopeProperty = "kitFocusScope";
}  // namespace

void Window::markAsFocusScope(QWidget *overlay)
{
    overlay->setProperty(focusScopeProperty, true);
    AccessibleView::coversWhatIsUnder(overlay);
}

namespace {

// A widget Tab may stop at: it takes Tab, is shown and enabled, and no view holding it has
// user interaction switched off or is see-through (what cannot be clicked cannot be tabbed
// to either).
bool takesTab(QWidget *w, QWidget *scope)
{
    if (w == scope || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
        return false;
    for (QWidget *p = w; p && p != scope; p = p->parentWidget())
        if (auto *view = qobject_cast<View *>(p); view && (!view->isUserInteractionEnabled() || view->alpha() <= 0.01))
            return false;
    return scope->isAncestorOf(w);
}

}  // namespace

bool Window::focusFirstStop(QWidget *scope)
{
    // The first list of the screen, where the arrows work at once, rather than a bar's close
    // button above it; without a list the first stop.
    QWidget *first = nullptr;
    for (QWidget *w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain()) {
        if (!takesTab(w, scope))
            continue;
        if (auto *list = qobject_cast<ScrollView *>(w->parentWidget()); list && list->contentContainer()->parentWidget() == w) {
            first = w;
            break;
        }
        if (!first)
            first = w;
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    return first != nullptr;
}

bool Window::focusNextPrevChild(bool next)
{
    // While a sheet or an alert shows, Tab goes round inside it: what lies under the dimmed
    // overlay is out of reach, as it is for the mouse.
    QWidget *scope = this;
    const QObjectList kids = children();
    for (auto it = kids.rbegin(); it != kids.rend() && scope == this; ++it)
        if (auto *w = qobject_cast<QWidget *>(*it); w && w->isVisible() && w->property(focusScopeProperty).toBool())
            scope = w;
    QWidget *start = QApplication::focusWidget();
    if (!start || !scope->isAncestorOf(start))
        start = scope;
    // A widget that hands its focus on to where the focus already is (the line inside a date
    // field and the field) is no stop of its own: Tab would stay put.
    const auto target = [](QWidget *w) {
        while (w->focusProxy())
            w = w->focusProxy();
        return w;
    };
    QWidget *w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (takesTab(w, scope) && (start == scope || target(w) != target(start))) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != start);
    return true;
}

}  // namespace kit
