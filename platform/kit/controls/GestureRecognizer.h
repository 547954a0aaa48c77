#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kit {

class GestureRecognizerDelegate;

// Turns the pointer events of one view into a gesture with a state. The recognizer
// belongs to its view (a Qt child) and watches the events the view receives: presses,
// moves and releases of the primary button, and hover. It does not take events from the
// view's own controls. Subclasses read touchesBegan/Moved/Ended/Cancelled and set the
// state; actions run on every change to began, changed, ended (recognized) or cancelled.
class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { possible = 0, began = 1, changed = 2, ended = 3, cancelled = 4, failed = 5, recognized = 3 };
    using Action = std::function<void(GestureRecognizer &)>;

    explicit GestureRecognizer(Action action = nullptr);
    ~GestureRecognizer() override;

    // Attaches to `view` (which then owns the recognizer); detaches from any other.
    void addToView(QWidget *view);
    void removeFromView();
    QWidget *view() const { return view_; }
    static std::vector<GestureRecognizer *> recognizers(const QWidget *view);

    void addTarget(Action action);
    State state() const { return state_; }
    // Subclasses move through the states; setting began, changed, ended or cancelled
    // runs the actions.
    void setState(State state);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<GestureRecognizerDelegate> &delegate) { delegate_ = delegate; }

    // The pointer's last position in `view`'s coordinates (the recognizer's view when null).
    QPointF location(const QWidget *inView = nullptr) const;

    // Pointer input, in the recognizer's view's coordinates. Events reach these through the
    // view; tests may call them directly.
    virtual void touchesBegan(const QPointF &point);
    virtual void touchesMoved(const QPointF &point);
    virtual void touchesEnded(const QPointF &point);
    virtual void touchesCancelled();
    virtual void hoverEntered(const QPointF &point) { (void)point; }
    virtual void hoverMoved(const QPointF &point) { (void)point; }
    virtual void hoverExited(const QPointF &point) { (void)point; }

    // Called when a gesture ends or fails, before the next one begins.
    virtual void reset() {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setLocation(const QPointF &point) { location_ = point; }
    // Whether a gesture may begin now: the delegate agrees and no other running gesture
    // objects to running alongside.
    bool mayBegin();
    virtual bool wantsHover() const { return false; }

private:
    void runActions();
    void finishIfDone();

    QPointer<QWidget> view_;
    std::vector<Action> actions_;
    State state_ = State::possible;
    bool enabled_ = true;
    bool tracking_ = false;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    QPointF location_;
};

}  // namespace kit
