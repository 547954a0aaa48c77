#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <memory>
#include <optional>

namespace kit {
class SplitViewController;
class Window;
}

// Keeps the main window's size, position and first-column width across runs, in the standard
// user defaults. A first run gets a sensible size centred on the screen; a remembered position
// that no screen shows any more (a monitor unplugged) is centred again.
class WindowFrameKeeper final : public QObject {
    Q_OBJECT
public:
    static const QString &frameKey();
    static const QString &primaryColumnWidthKey();
    static constexpr int defaultWidth = 1100;
    static constexpr int defaultHeight = 720;
    static constexpr int minimumWidth = 640;
    static constexpr int minimumHeight = 420;

    WindowFrameKeeper(const std::shared_ptr<kit::Window> &window, const std::shared_ptr<kit::SplitViewController> &split);

    // Sizes and places the window; call before it is shown.
    void restoreFrame();
    // Sets the first column's width; call once the window is shown and laid out.
    void restorePrimaryColumnWidth();
    // Writes the frame and the column width (also done when the window closes).
    void save();

    // The frame to use: the remembered one when some screen shows enough of it, else the
    // default size centred on `available`.
    static QRect frameFor(const std::optional<QRect> &remembered, const QList<QRect> &screens, const QRect &available);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::weak_ptr<kit::Window> window_;
    std::weak_ptr<kit::SplitViewController> split_;
};
