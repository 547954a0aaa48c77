#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/View.h"

#include <QPointer>

#include <functional>
#include <optional>

// The bar above the month grid: the month title (a button back to today), the close button,
// the two month arrows and a separator. It starts inert; each screen turns on what it uses.
class CalendarNavigationBarView : public kit::View {
    Q_OBJECT
public:
    explicit CalendarNavigationBarView(QWidget *parent = nullptr) : kit::View(parent) {}

    QPointer<kit::Button> titleButton;
    QPointer<kit::Button> rightButton;
    QPointer<kit::View> separatorView;
    kit::LayoutConstraintPtr separatorViewHeightConstraint;
    QPointer<kit::Button> leftArrowButton;
    QPointer<kit::Button> rightArrowButton;

    void awakeFromNib() override;
    // An empty title, the close image, a hidden hairline separator and hidden arrows; the title
    // is inert until a screen mounts the bar.
    virtual void setupUI();

    // The title button's fixed width: the longest month name and the current year, in the title font.
    static std::optional<double> titleWidth();
    static void registerNib();

protected:
    // Makes the bar's parts in `bar`, left to right: the title, `besideTitle` (if any), the two
    // arrows, then the close button at the trailing edge; the separator along the bottom.
    static void buildParts(CalendarNavigationBarView *bar, kit::View *besideTitle);
    void style(bool inertTitle);
};

// Loads the bar, wires its controls to the screen's actions, fixes the title width and pins
// the bar into the container. The close action is wired to the right button.
struct CalendarNavigationBarActions {
    std::function<void()> showCurrentMonth;
    std::function<void()> close;
    std::function<void()> showPreviousMonth;
    std::function<void()> showNextMonth;
};
CalendarNavigationBarView *mountCalendarNavigationBar(kit::View &container, const CalendarNavigationBarActions &actions);
