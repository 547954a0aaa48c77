#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace kit {
class SplitViewController;
class Window;
}

// Keeps the main window's size, position and first-column width across runs, in the standard
// user defaults. A first run gets a sensible size centred on the screen; a remembered position
// that no screen shows any more (a monitor unplugged) is centred again. The window, title bar
// included, always fits the available area of its screen: a frame remembered from a bigger
// screen (or a higher scale) is shrunk and moved onto it.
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

    // Sizes and places the window; call before it is shown. Once shown (and the window manager
    // has added its title bar), the frame is fitted to its screen again.
    void restoreFrame();
    // Sets the first column's width; call once the window is shown and laid out.
    void restorePrimaryColumnWidth();
    // Writes the frame and the column width (also done when the window closes).
    void save();
    // Shrinks and moves the shown window so its decorated frame lies on its screen's available
    // area; also lowers the minimum size on a screen too small for it.
    void fitToScreen();

    // The window's geometry (without `decoration`, the title bar and borders) to use: the
    // remembered one on the screen that shows most of it, else the default size centred on
    // `available`; in either case fitted to that screen.
    static QRect frameFor(const std::optional<QRect> &remembered, const QList<QRect> &screens, const QRect &available,
                          const QMargins &decoration = {});
    // `frame` (without decoration) no larger than `screen` leaves and moved inside it.
    static QRect fitted(const QRect &frame, const QRect &screen, const QMargins &decoration = {});
    // The usual minimum, lowered where `screen` cannot hold it.
    static QSize minimumSizeFor(const QRect &screen, const QMargins &decoration = {});
    // The frame a settings entry holds; nothing when it holds none a screen could show (a file
    // another program or a damaged disk left).
    static std::optional<QRect> rememberedFrame(const std::optional<QVariantMap> &stored);
    // The first column's width for a stored one in a splitter `total` wide; nothing for none.
    static std::optional<int> primaryColumnWidthFor(double stored, int total);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::weak_ptr<kit::Window> window_;
    std::weak_ptr<kit::SplitViewController> split_;
    QRect restored_;
};
