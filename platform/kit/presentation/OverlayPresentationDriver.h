#pragma once

#include "platform/kit/presentation/PresentationDriver.h"

#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace kit {

class PresentationController;
class View;
class ViewController;
class Window;

// Presents view controllers as overlays inside their presenter's window: each
// presentation gets a container view over everything else in the window, arranged by
// its presentation controller and animated by the transitioning delegate's animators
// (or the kit's slide).
//
// Rules kept here:
// - The presenter is the outermost controller of the caller's containment; it must
//   not be presenting already.
// - A full-screen presentation makes its presenter disappear (and appear again on
//   dismissal); any other presentation leaves the presenter's appearance alone.
// - dismiss on a controller that presents takes away everything above it; on a
//   controller that only is presented (or a child of one), its presenter dismisses it.
//   The top presentation animates, the ones under it go with it, and the completion
//   runs once, after all are gone.
// - Present and dismiss calls made while a transition runs wait for it to end.
// - Escape, or a click outside a sheet, is the user's dismissal: refused while the
//   presented controller is modal in presentation, otherwise followed by the
//   delegate's presentationControllerDidDismiss. Programmatic dismissals are never
//   reported.
// Presenters that are in no window only record the link (tests of the chain).
class OverlayPresentationDriver : public PresentationDriver, public std::enable_shared_from_this<OverlayPresentationDriver> {
public:
    OverlayPresentationDriver();
    ~OverlayPresentationDriver() override;

    void present(const std::shared_ptr<ViewController> &presenter, const std::shared_ptr<ViewController> &presented,
                 bool animated, std::function<void()> completion) override;
    void dismiss(const std::shared_ptr<ViewController> &target, bool animated, std::function<void()> completion) override;

    // The user asked to close the presentation that `controller` runs.
    static void userDismiss(PresentationController &controller);
    // Escape in `window`: the user's dismissal of its top presentation, where allowed.
    // True when the key was used.
    bool handleEscape(Window *window);
    // Return over an alert chooses its default action. True when the key was used.
    bool handleReturn(Window *window);

    bool isTransitioning() const { return busy_; }
    // The container view of the presentation of `presented`, while it is presented.
    View *containerViewFor(const ViewController *presented) const;

    // The default presentation controller of a controller's current style.
    static std::shared_ptr<PresentationController> makePresentationController(ViewController &presented);
    // The installed driver, when it is one of these.
    static std::shared_ptr<OverlayPresentationDriver> installed();

    // Kit-internal: the window changed size.
    void layoutContainers(Window *window);

private:
    struct Record;
    void presentNow(const std::shared_ptr<ViewController> &presenter, const std::shared_ptr<ViewController> &presented,
                    bool animated, std::function<void()> completion);
    void dismissNow(const std::shared_ptr<ViewController> &target, bool animated, std::function<void()> completion,
                    bool byUser);
    void finishPresentation(const std::shared_ptr<Record> &record, bool completed, std::function<void()> completion);
    void giveKeyboard(const Record &record);
    void finishDismissal(const std::vector<std::shared_ptr<Record>> &chain, bool completed, bool byUser,
                         std::function<void()> completion);
    void endTransition();
    void forgetWindow(const QObject *window);
    void watchWindow(Window *window);
    std::shared_ptr<Record> recordPresenting(const ViewController *presenter) const;
    std::shared_ptr<Record> recordPresented(const ViewController *presented) const;
    std::shared_ptr<Record> topRecord(const Window *window) const;
    void removeRecord(const std::shared_ptr<Record> &record);

    std::vector<std::shared_ptr<Record>> records_;
    bool busy_ = false;
    std::deque<std::function<void()>> waiting_;
    std::vector<QPointer<QObject>> watchers_;
};

}  // namespace kit
