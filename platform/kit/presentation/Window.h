#pragma once

#include "platform/kit/views/View.h"

#include <memory>
#include <vector>

namespace kit {

class ViewController;
class WindowScene;

// A top-level window holding one root view controller, whose view fills it.
// Presentations are overlays inside it. Activation changes post
// "NSWindowDidBecomeMainNotification" / "NSWindowDidResignMainNotification" with the
// window as object.
class Window : public View, public std::enable_shared_from_this<Window> {
    Q_OBJECT
public:
    explicit Window(const std::shared_ptr<WindowScene> &windowScene = nullptr);
    ~Window() override;

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setRootViewController(const std::shared_ptr<ViewController> &viewController);

    // Shows the window, raises it and makes it the key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    // On screen: shown through makeKeyAndVisible (or setHidden(false)) and not hidden since.
    bool isOnScreen() const { return onScreen_; }
    static bool isOnScreen(const QWidget *widget);
    static Window *windowOf(const QWidget *widget);

    std::shared_ptr<WindowScene> windowScene() const { return scene_.lock(); }
    // Every live window held by a shared pointer, oldest first.
    static std::vector<std::shared_ptr<Window>> allWindows();

    void setVisible(bool visible) override;

    // A child that keeps Tab inside itself while it is the top-most one shown (a presentation's
    // overlay).
    static void markAsFocusScope(QWidget *overlay);
    // Gives the keyboard to the first list inside `scope`, else to the first widget Tab would
    // stop at; false when there is none.
    static bool focusFirstStop(QWidget *scope);

protected:
    void layoutSubviews() override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;

private:
    friend class WindowScene;
    std::weak_ptr<WindowScene> scene_;
    std::shared_ptr<ViewController> root_;
    bool onScreen_ = false;
    bool wasActive_ = false;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace kit
