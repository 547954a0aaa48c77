/*
 * Builds the calendar bar in code, styles it and wires it to a screen. registerNib stores a
 * factory that calls buildParts; awakeFromNib later runs setupUI, which styles parts that must
 * already exist. The styled bar has no title and hides its arrows, and mountCalendarNavigationBar
 * then turns on the controls and gives the title its fixed width. The title's font is named both
 * in style and in titleWidth, and the two must stay the same for the measured width to fit.
 */
#include "modules/calendar/calendar/CalendarNavigationBarView.h"
#include "platform/foundation/Strings.h"

#include "platform/dispatch/Clock.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/Screen.h"
#include "store/dates/AppCalendar.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QFontMetricsF>
#include <QGuiApplication>

using niblayout::eq;

namespace {
// In a right-to-left layout the two chevrons swap, so "chevron-left" loads "chevron-right" and the
// arrow still points the way its button steps. A null image is returned as it is, without the
// swap.
kit::ImagePtr arrow(const QString &name)
{
    kit::ImagePtr image = uistyle::templateImage(name);
    if (image && QGuiApplication::layoutDirection() == Qt::RightToLeft)
        image = uistyle::templateImage(name == QLatin1String("chevron-left") ? QStringLiteral("chevron-right") : QStringLiteral("chevron-left"));
    return image;
}
}  // namespace

void CalendarNavigationBarView::awakeFromNib()
{
    kit::View::awakeFromNib();
    setupUI();
}

void CalendarNavigationBarView::setupUI()
{
    style(true);
}

// Dereferences each part and the separator's height constraint, so it must run after buildParts.
// With `inertTitle` false the title's interaction is left as it was.
void CalendarNavigationBarView::style(bool inertTitle)
{
    titleButton->titleLabel()->setFont(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 17));
    titleButton->setTitleColor(uistyle::asset(QStringLiteral("textColor")));
    titleButton->setTitleColor(kit::Color::secondaryLabel(), kit::ControlState(kit::ControlStateFlag::highlighted));
    if (inertTitle)
        titleButton->setUserInteractionEnabled(false);
    titleButton->setTitle(std::nullopt);
    uistyle::setCloseImage(*rightButton);
    separatorView->setBackgroundColor(uistyle::asset(QStringLiteral("separator")));
    separatorView->setHidden(true);
    // One device pixel in points: a scale of 2 gives 0.5.
    separatorViewHeightConstraint->setConstant(1.0 / kit::Screen::main().scale());
    leftArrowButton->setHidden(true);
    leftArrowButton->setImage(arrow(QStringLiteral("chevron-left")));
    leftArrowButton->setTintColor(uistyle::asset(QStringLiteral("textColor")));
    rightArrowButton->setHidden(true);
    rightArrowButton->setImage(arrow(QStringLiteral("chevron-right")));
    rightArrowButton->setTintColor(uistyle::asset(QStringLiteral("textColor")));
}

// Formats the twelve months of one fixed year to find the longest name by character count; the
// first of equally long names stays. A month the calendar cannot give a date for is skipped.
std::optional<double> CalendarNavigationBarView::titleWidth()
{
    const AppCalendar calendar = AppCalendar::current();
    QString longest;
    for (int month = 1; month <= 12; ++month) {
        const auto first = calendar.date(2001, month, 1);
        if (!first)
            continue;
        const QString name = calendar.format(*first, QStringLiteral("MMMM"));
        if (name.size() > longest.size())
            longest = name;
    }
    // Without a name there is nothing to measure, and the mounted title then gets no width
    // constraint.
    if (longest.isEmpty())
        return std::nullopt;
    // The year is always included, though the title on show may leave it out, so stepping into
    // another year does not move the arrows, which hang on the title's trailing edge.
    const QString text = longest + QLatin1Char(' ') + calendar.format(dispatch::now(), QStringLiteral("yyyy"));
    return QFontMetricsF(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 17).qfont()).horizontalAdvance(text);
}

void CalendarNavigationBarView::buildParts(CalendarNavigationBarView *bar, kit::View *besideTitle)
{
    bar->resize(400, 56);
    bar->titleButton = new kit::Button;
    bar->rightButton = new kit::Button;
    bar->separatorView = new kit::View;
    bar->leftArrowButton = new kit::Button;
    bar->rightArrowButton = new kit::Button;
    std::vector<kit::View *> parts{bar->titleButton, bar->rightButton, bar->separatorView, bar->leftArrowButton,
                                   bar->rightArrowButton};
    // Inserted straight after the title, so it is also the second subview added.
    if (besideTitle)
        parts.insert(parts.begin() + 1, besideTitle);
    for (kit::View *v : parts) {
        bar->addSubview(v);
        // The parts are placed by the constraints below; constraints made from their autoresizing
        // masks would conflict with those.
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    bar->titleButton->setAccessibilityIdentifier(QStringLiteral("calendarTitleButton"));
    bar->rightButton->setAccessibilityIdentifier(QStringLiteral("calendarCloseButton"));
    bar->leftArrowButton->setAccessibilityIdentifier(QStringLiteral("calendarPreviousMonthButton"));
    bar->rightArrowButton->setAccessibilityIdentifier(QStringLiteral("calendarNextMonthButton"));
    bar->leftArrowButton->setAccessibleName(foundation::localized(QStringLiteral("kPreviousMonth")));
    bar->rightArrowButton->setAccessibleName(foundation::localized(QStringLiteral("kNextMonth")));
    // Kept in a field because style later replaces this 1 with the thickness of one device pixel.
    bar->separatorViewHeightConstraint = bar->separatorView->heightAnchor().constraintEqualToConstant(1);
    kit::Button *title = bar->titleButton, *close = bar->rightButton, *left = bar->leftArrowButton, *right = bar->rightArrowButton;
    // The arrows follow whatever stands last before them: the extra view if there is one, else the
    // title.
    kit::View *beforeArrows = besideTitle ? besideTitle : title;
    // The row is a chain from the leading edge, with close placed on its own from the trailing
    // edge. The left arrow starts 4 after the view before it and the right one 4 after that, at 4
    // + 36 + 4 = 44. In a bar 400 wide, close spans 348 to 392.
    std::vector<kit::LayoutConstraintPtr> constraints{
        eq(title->leadingAnchor(), bar->leadingAnchor(), 20),
        eq(title->centerYAnchor(), bar->centerYAnchor()),
        title->heightAnchor().constraintEqualToConstant(44),
        eq(left->leadingAnchor(), beforeArrows->trailingAnchor(), 4),
        eq(left->centerYAnchor(), bar->centerYAnchor()),
        left->widthAnchor().constraintEqualToConstant(36),
        left->heightAnchor().constraintEqualToConstant(36),
        eq(right->leadingAnchor(), left->trailingAnchor(), 4),
        eq(right->centerYAnchor(), bar->centerYAnchor()),
        right->widthAnchor().constraintEqualToConstant(36),
        right->heightAnchor().constraintEqualToConstant(36),
        eq(close->trailingAnchor(), bar->trailingAnchor(), -8),
        eq(close->centerYAnchor(), bar->centerYAnchor()),
        close->widthAnchor().constraintEqualToConstant(44),
        close->heightAnchor().constraintEqualToConstant(44),
        eq(bar->separatorView->leadingAnchor(), bar->leadingAnchor()),
        eq(bar->separatorView->trailingAnchor(), bar->trailingAnchor()),
        eq(bar->separatorView->bottomAnchor(), bar->bottomAnchor()),
        bar->separatorViewHeightConstraint,
    };
    if (besideTitle) {
        constraints.push_back(eq(besideTitle->leadingAnchor(), title->trailingAnchor(), 4));
        constraints.push_back(eq(besideTitle->centerYAnchor(), bar->centerYAnchor()));
    }
    kit::LayoutConstraint::activate(constraints);
    // Tab follows the bar from left to right: the month, what is beside it, the arrows, then close.
    if (besideTitle)
        QWidget::setTabOrder(title, besideTitle);
    QWidget::setTabOrder(beforeArrows, left);
    QWidget::setTabOrder(left, right);
    QWidget::setTabOrder(right, close);
}

void CalendarNavigationBarView::registerNib()
{
    // Makes repeated calls harmless, as each mount calls this first.
    if (kit::NibRegistry::shared().hasNib(QStringLiteral("CalendarNavigationBarView")))
        return;
    kit::NibRegistry::shared().registerNib(QStringLiteral("CalendarNavigationBarView"), [] {
        auto *bar = new CalendarNavigationBarView;
        buildParts(bar, nullptr);
        return bar;
    });
}

// The container's bar is loaded anew on each call. The actions are copied into the button targets,
// so `actions` need not outlive the call, but each must be set: calling an empty std::function
// throws.
CalendarNavigationBarView *mountCalendarNavigationBar(kit::View &container, const CalendarNavigationBarActions &actions)
{
    CalendarNavigationBarView::registerNib();
    auto *bar = kit::NibRegistry::shared().loadView<CalendarNavigationBarView>();
    bar->titleButton->addTarget([f = actions.showCurrentMonth] { f(); });
    // Undoes the inert title that style left behind.
    bar->titleButton->setUserInteractionEnabled(true);
    bar->rightButton->addTarget([f = actions.close] { f(); });
    bar->leftArrowButton->setHidden(false);
    bar->leftArrowButton->addTarget([f = actions.showPreviousMonth] { f(); });
    bar->rightArrowButton->setHidden(false);
    bar->rightArrowButton->addTarget([f = actions.showNextMonth] { f(); });
    if (const auto width = CalendarNavigationBarView::titleWidth())
        kit::LayoutConstraint::activate({bar->titleButton->widthAnchor().constraintEqualToConstant(*width)});
    // Pinned to the container's four sides with no insets.
    niblayout::host(&container, bar);
    return bar;
}
