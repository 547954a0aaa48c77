#include "modules/calendar/calendar/CalendarPreviewNavigationBarView.h"

#include "modules/calendar/calendar/CalendarNavigationBarView.h"
#include "platform/kit/views/NibRegistry.h"
#include "store/dates/AppCalendar.h"
#include "ui/views/NibLayout.h"

using niblayout::eq;

void CalendarPreviewNavigationBarView::awakeFromNib()
{
    kit::View::awakeFromNib();
    setupUI();
}

void CalendarPreviewNavigationBarView::setupUI()
{
    styleCalendarBar({*titleButton, *rightButton, *separatorView, *separatorViewHeightConstraint, *leftArrowButton,
                      *rightArrowButton},
                     false);
}

void CalendarPreviewNavigationBarView::registerNib()
{
    if (kit::NibRegistry::shared().hasNib(QStringLiteral("CalendarPreviewNavigationBarView")))
        return;
    kit::NibRegistry::shared().registerNib(QStringLiteral("CalendarPreviewNavigationBarView"), [] {
        auto *bar = new CalendarPreviewNavigationBarView;
        bar->resize(400, 56);
        bar->titleButton = new kit::Button;
        bar->datePicker = new kit::DatePicker;
        bar->datePicker->setFirstWeekday(AppCalendar::current().firstWeekday());
        bar->rightButton = new kit::Button;
        bar->separatorView = new kit::View;
        bar->leftArrowButton = new kit::Button;
        bar->rightArrowButton = new kit::Button;
        for (kit::View *v : std::initializer_list<kit::View *>{bar->titleButton, bar->datePicker, bar->rightButton,
                                                               bar->separatorView, bar->leftArrowButton, bar->rightArrowButton}) {
            bar->addSubview(v);
            v->setTranslatesAutoresizingMaskIntoConstraints(false);
        }
        bar->separatorViewHeightConstraint = bar->separatorView->heightAnchor().constraintEqualToConstant(1);
        kit::Button *title = bar->titleButton, *close = bar->rightButton, *left = bar->leftArrowButton, *right = bar->rightArrowButton;
        kit::DatePicker *picker = bar->datePicker;
        kit::LayoutConstraint::activate({
            eq(title->leadingAnchor(), bar->leadingAnchor(), 20),
            eq(title->centerYAnchor(), bar->centerYAnchor()),
            title->heightAnchor().constraintEqualToConstant(44),
            eq(picker->leadingAnchor(), title->trailingAnchor(), 4),
            eq(picker->centerYAnchor(), bar->centerYAnchor()),
            eq(left->leadingAnchor(), picker->trailingAnchor(), 4),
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
        return bar;
    });
}
