/*
 * Builds the credits screen in code and fills it with text. loadView creates the widgets and the
 * container for the navigation bar; viewDidLoad then installs the bar, styles the labels and asks
 * the interactor for the texts. These return through the presenter to displayData within the same
 * call, so the labels have to exist and be styled before loading starts. The back button pops the
 * screen off its navigation stack.
 */
#include "modules/settings/acknowledgments/AcknowledgmentsViewController.h"

#include "modules/common/screens/ScreenSkeleton.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/views/ThinScrollBar.h"
#include "ui/views/UiStyle.h"

#include <QScrollArea>
#include <QVBoxLayout>

AcknowledgmentsViewController::~AcknowledgmentsViewController()
{
    foundation::print(QStringLiteral("deinit AcknowledgmentsViewController"));
}

void AcknowledgmentsViewController::loadView()
{
    // The labels sit in a scrolling column, so long credits stay readable.
    auto *content = new kit::View;
    auto *column = new kit::View;
    column->setObjectName(QStringLiteral("creditsColumn"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->setSpacing(16);
    titleLabel = new kit::Label;
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    translatorsLabel = new kit::Label;
    translatorsLabel->setObjectName(QStringLiteral("translatorsLabel"));
    layout->addWidget(titleLabel);
    layout->addWidget(translatorsLabel);
    // The stretch takes up spare height, so short credits stay at the top instead of being spread
    // over the column.
    layout->addStretch(1);
    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    kit::ThinScrollBar::install(scroll);
    // The column follows the width of the viewport, which makes the labels wrap. With the
    // horizontal bar switched off below, text wider than the screen could not be reached
    // otherwise.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Called once the column has its layout, as QScrollArea expects. Qt also switches on
    // autoFillBackground for the widget given here, so the column's fill has to be turned off
    // after this call, not before.
    scroll->setWidget(column);
    // The credits are text to read, not a stop for the keyboard: Tab goes from the bar's buttons
    // straight on (the wheel still scrolls them).
    scroll->setFocusPolicy(Qt::NoFocus);
    // The screen's background shows through: the scroll area paints nothing of its own.
    column->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *fill = new QVBoxLayout(content);
    // No margins here: the scroll area reaches the edges, and the column's own margins keep the
    // text away from them.
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    const ScreenSkeleton skeleton = ScreenSkeleton::make(content);
    // Kept for viewDidLoad, which dereferences it to install the bar.
    navigationBarContainerView = skeleton.navigationBarContainerView;
    setView(skeleton.root);
}

void AcknowledgmentsViewController::viewDidLoad()
{
    auto *bar = ScreenSkeleton::installNavigationBar(*navigationBarContainerView);
    ScreenSkeleton::onTap(*bar->leftButton, *this, &AcknowledgmentsViewController::close);
    bar->leftButton->setHidden(false);
    bar->rightButton->setHidden(true);
    bar->titleLabel->setText(foundation::localized(QStringLiteral("kSettingsAcknowledgments")));
    navigationBarView = bar;

    for (kit::Label *label : {titleLabel.data(), translatorsLabel.data()}) {
        label->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body));
        label->setTextColor(uistyle::asset(QStringLiteral("textColor")));
        // Zero lifts the limit on lines, so the credits can run over as many as they need.
        label->setNumberOfLines(0);
    }
    interactor->loadData();
}

void AcknowledgmentsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("AcknowledgmentsViewController"));
}

void AcknowledgmentsViewController::displayData(const QString &title, const QString &credits)
{
    // The labels are guarded pointers and are null before loadView or after the widgets are
    // destroyed; the text is then dropped.
    if (titleLabel)
        titleLabel->setText(title);
    if (translatorsLabel)
        translatorsLabel->setText(credits);
}

void AcknowledgmentsViewController::close()
{
    // Outside a navigation stack there is nothing to pop, and the tap does nothing.
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
