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
    styleCalendarBar({*titleButton, *rightButton, *separatorView, *separatorViewHeightConstraint, *leftArrowButton,
                      *rightArrowButton},
                     true);
}

void styleCalendarBar(const CalendarBarControls &c, bool inertTitle)
{
    c.titleButton.titleLabel()->setFont(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 17));
    c.titleButton.setTitleColor(uistyle::asset(QStringLiteral("textColor")));
    c.titleButton.setTitleColor(kit::Color::secondaryLabel(), kit::ControlState(kit::ControlStateFlag::highlighted));
    if (inertTitle)
        c.titleButton.setUserInteractionEnabled(false);
    c.titleButton.setTitle(std::nullopt);
    uistyle::setCloseImage(c.rightButton);
    c.separatorView.setBackgroundColor(uistyle::asset(QStringLiteral("separator")));
    c.separatorView.setHidden(true);
    c.separatorViewHeightConstraint.setConstant(1.0 / kit::Screen::main().scale());
    c.leftArrowButton.setHidden(true);
    c.leftArrowButton.setImage(arrow(QStringLiteral("chevron-left")));
    c.leftArrowButton.setTintColor(uistyle::asset(QStringLiteral("textColor")));
    c.rightArrowButton.setHidden(true);
    c.rightArrowButton.setImage(arrow(QStringLiteral("chevron-right")));
    c.rightArrowButton.setTintColor(uistyle::asset(QStringLiteral("textColor")));
}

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
    if (longest.isEmpty())
        return std::nullopt;
    const QString text = longest + QLatin1Char(' ') + calendar.format(dispatch::now(), QStringLiteral("yyyy"));
    return QFontMetricsF(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 17).qfont()).horizontalAdvance(text);
}

void CalendarNavigationBarView::registerNib()
{
    if (kit::NibRegistry::shared().hasNib(QStringLiteral("CalendarNavigationBarView")))
        return;
    kit::NibRegistry::shared().registerNib(QStringLiteral("CalendarNavigationBarView"), [] {
        auto *bar = new CalendarNavigationBarView;
        bar->resize(400, 56);
        bar->titleButton = new kit::Button;
        bar->rightButton = new kit::Button;
        bar->separatorView = new kit::View;
        bar->leftArrowButton = new kit::Button;
        bar->rightArrowButton = new kit::Button;
        for (kit::View *v : std::initializer_list<kit::View *>{bar->titleButton, bar->rightButton, bar->separatorView,
                                                               bar->leftArrowButton, bar->rightArrowButton}) {
            bar->addSubview(v);
            v->setTranslatesAutoresizingMaskIntoConstraints(false);
        }
        bar->titleButton->setAccessibilityIdentifier(QStringLiteral("calendarTitleButton"));
        bar->rightButton->setAccessibilityIdentifier(QStringLiteral("calendarCloseButton"));
        bar->leftArrowButton->setAccessibilityIdentifier(QStringLiteral("calendarPreviousMonthButton"));
        bar->rightArrowButton->setAccessibilityIdentifier(QStringLiteral("calendarNextMonthButton"));
        bar->leftArrowButton->setAccessibleName(foundation::localized(QStringLiteral("kPreviousMonth")));
        bar->rightArrowButton->setAccessibleName(foundation::localized(QStringLiteral("kNextMonth")));
        bar->separatorViewHeightConstraint = bar->separatorView->heightAnchor().constraintEqualToConstant(1);
        kit::Button *title = bar->titleButton, *close = bar->rightButton, *left = bar->leftArrowButton, *right = bar->rightArrowButton;
        kit::LayoutConstraint::activate({
            eq(title->leadingAnchor(), bar->leadingAnchor(), 20),
            eq(title->centerYAnchor(), bar->centerYAnchor()),
            title->heightAnchor().constraintEqualToConstant(44),
            eq(left->leadingAnchor(), title->trailingAnchor(), 4),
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
        });
        // Tab follows the bar from left to right: the month, its arrows, then close.
        QWidget::setTabOrder(bar->titleButton, bar->leftArrowButton);
        QWidget::setTabOrder(bar->leftArrowButton, bar->rightArrowButton);
        QWidget::setTabOrder(bar->rightArrowButton, bar->rightButton);
        return bar;
    });
}

CalendarNavigationBarView *mountCalendarNavigationBar(kit::View &container, const CalendarNavigationBarActions &actions)
{
    CalendarNavigationBarView::registerNib();
    auto *bar = kit::NibRegistry::shared().loadView<CalendarNavigationBarView>();
    bar->titleButton->addTarget([f = actions.showCurrentMonth] { f(); });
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
