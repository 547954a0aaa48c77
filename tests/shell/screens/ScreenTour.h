#pragma once

#include "tests/app/AppTestSupport.h"

#include "platform/kit/application/Device.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppDelegate;
class HomeViewController;

namespace screentour {

class ScreenTour;

// One screen of the tour: the module, the idiom it is seen in and the steps a user takes
// from a fresh window to reach it; the steps hand back the controller showing it.
struct Stop {
    QString module;
    kit::UserInterfaceIdiom idiom = kit::UserInterfaceIdiom::pad;
    std::function<std::shared_ptr<kit::ViewController>(ScreenTour &)> reach;

    // "home", or "home-phone" for the other idiom.
    QString name() const;
};

// The running program over a small fixed store: the real launch set-up and module
// registration, the real scene, and a fresh window for each screen it is asked to open.
class ScreenTour : public apptests::AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every registered module on the tablet idiom, then the screens that differ on the other.
    static std::vector<Stop> stops();

    // Connects a fresh window in the stop's idiom and the theme ("systemLight", "systemDark"),
    // walks to the screen and returns its controller (null, with a test failure, when the way
    // there is broken). The window stays until the next open or close.
    std::shared_ptr<kit::ViewController> open(const Stop &stop, const QString &theme = QStringLiteral("systemLight"));
    void close();

public:
    kit::Window *window() const;
    std::shared_ptr<HomeViewController> home() const;
    // The split view's column controller at `index`, or null.
    std::shared_ptr<kit::ViewController> column(std::size_t index) const;
    // What the user sees on top: the last presented controller, or the top of its stack.
    std::shared_ptr<kit::ViewController> topmost() const;
    // True while a sheet, an alert or another presentation shows over the columns.
    bool presents() const;

    // A user's gestures, on the virtual clock; each settles what it started.
    void tap(QWidget *control);
    // Taps the table row or collection item that shows `text`; false when none is on screen.
    bool tapCell(const QString &text);
    void typeInto(QWidget *field, const QString &text);
    void settleAll();

protected:
    std::shared_ptr<AppDelegate> app_;
    std::shared_ptr<SceneDelegate> scene_;
    std::optional<kit::ScopedIdiom> idiom_;
    QUuid workList_;
};

// The visible descendants of `root` (itself included) that a user can act on.
std::vector<QWidget *> interactiveWidgets(QWidget *root);
// "SettingsViewController.tableView" or, without an identifier, the class and the shown text.
QString describe(QWidget *widget);

}  // namespace screentour
