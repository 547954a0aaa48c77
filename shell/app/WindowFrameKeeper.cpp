/*
 * Restores the main window's geometry from the user defaults and writes it back when the window
 * closes. Restoring takes two steps, because the splitter has no useful width until layout:
 * restoreFrame() passes the stored rectangle through frameFor(), and restorePrimaryColumnWidth()
 * later divides the splitter. An event filter on the window leads a Close event to save(). The
 * window and the split controller are held weakly, so work on one that is gone is skipped.
 */
#include "shell/app/WindowFrameKeeper.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/kit/SplitViewController.h"
#include "platform/kit/Window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include <algorithm>

namespace {

// Pixels that a single screen must show, in width and in height alike, for a remembered position
// to be kept.
constexpr int minimumVisibleEdge = 100;

// Gives nothing unless all four fields convert to int and the size is positive, so a partial or
// damaged entry counts as a first run.
std::optional<QRect> rememberedFrame()
{
    const auto stored = foundation::UserDefaults::standard().dictionary(WindowFrameKeeper::frameKey());
    if (!stored)
        return std::nullopt;
    bool ok[4] = {};
    const QRect rect(stored->value(QStringLiteral("x")).toInt(&ok[0]), stored->value(QStringLiteral("y")).toInt(&ok[1]),
                     stored->value(QStringLiteral("width")).toInt(&ok[2]),
                     stored->value(QStringLiteral("height")).toInt(&ok[3]));
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    return rect;
}

}  // namespace

const QString &WindowFrameKeeper::frameKey()
{
    static const QString key = QStringLiteral("mainWindowFrame");
    return key;
}

const QString &WindowFrameKeeper::primaryColumnWidthKey()
{
    static const QString key = QStringLiteral("mainWindowPrimaryColumnWidth");
    return key;
}

WindowFrameKeeper::WindowFrameKeeper(const std::shared_ptr<kit::Window> &window,
                                     const std::shared_ptr<kit::SplitViewController> &split)
    : window_(window), split_(split)
{
    // The window must not be null here. Qt drops the filter by itself when this object is
    // destroyed.
    window->installEventFilter(this);
}

QRect WindowFrameKeeper::frameFor(const std::optional<QRect> &remembered, const QList<QRect> &screens,
                                  const QRect &available)
{
    if (remembered) {
        QRect frame = *remembered;
        frame.setWidth(std::max(frame.width(), minimumWidth));
        frame.setHeight(std::max(frame.height(), minimumHeight));
        for (const QRect &screen : screens) {
            // Measured after the size was raised to the minimum. On a 1920 wide screen at 0, a
            // frame 800 wide at x = 1850 shows 70 pixels and is rejected; at x = 1800 it shows 120
            // and passes the width test.
            const QRect shown = screen.intersected(frame);
            if (shown.width() >= minimumVisibleEdge && shown.height() >= minimumVisibleEdge)
                return frame;
        }
        // Only the position is given up: the remembered size stays, cut to the available area.
        QRect centred(QPoint(), frame.size().boundedTo(available.size()));
        centred.moveCenter(available.center());
        return centred;
    }
    // The minimum wins over a small screen: 800 x 400 available gives 800 x 420.
    QRect frame(0, 0, std::min(defaultWidth, std::max(minimumWidth, available.width())),
                std::min(defaultHeight, std::max(minimumHeight, available.height())));
    frame.moveCenter(available.center());
    return frame;
}

void WindowFrameKeeper::restoreFrame()
{
    const auto window = window_.lock();
    if (!window)
        return;
    window->setMinimumSize(minimumWidth, minimumHeight);
    QList<QRect> screens;
    for (QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect available = primary ? primary->availableGeometry() : QRect(0, 0, defaultWidth, defaultHeight);
    window->setGeometry(frameFor(rememberedFrame(), screens, available));
}

void WindowFrameKeeper::restorePrimaryColumnWidth()
{
    const auto split = split_.lock();
    if (!split || split->viewControllers().size() < 2)
        return;
    const double width = foundation::UserDefaults::standard().doubleValue(primaryColumnWidthKey());
    QSplitter *splitter = split->splitter();
    if (width <= 0 || !splitter)
        return;
    // The upper bound never drops below 200, as std::clamp needs low <= high. With a total of
    // 1100, a stored 900 becomes 860 and leaves 240; with a total of 400 both columns get 200.
    const int total = splitter->width();
    // Leave the second column room to show something.
    const int primary = std::clamp(int(width), 200, std::max(200, total - 240));
    splitter->setSizes({primary, std::max(0, total - primary)});
}

void WindowFrameKeeper::save()
{
    const auto window = window_.lock();
    if (!window)
        return;
    auto &defaults = foundation::UserDefaults::standard();
    const QRect frame = window->geometry();
    defaults.set(frameKey(), QVariantMap{{QStringLiteral("x"), frame.x()},
                                         {QStringLiteral("y"), frame.y()},
                                         {QStringLiteral("width"), frame.width()},
                                         {QStringLiteral("height"), frame.height()}});
    const auto split = split_.lock();
    // With no usable width the key is left alone, so the last good value survives.
    if (split && split->viewControllers().size() >= 2 && split->primaryColumnWidth() > 0)
        defaults.set(primaryColumnWidthKey(), split->primaryColumnWidth());
}

bool WindowFrameKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // Saves before the window handles the event, then lets the event through, so the close itself
    // is not held up.
    if (event->type() == QEvent::Close)
        save();
    return QObject::eventFilter(watched, event);
}
