/*
 * Builds the search header, styles it and returns it to its idle state when the search closes. The
 * registered factory connects the bar and its two side constraints; awakeFromNib requires them,
 * subscribes to the closing notification and applies the look. The binding then sets the delegate
 * and the side insets for the current home layout. Only the side constraints are kept as members,
 * since top and bottom stay pinned to the header.
 */
#include "ui/cells/home/SearchView.h"
#include "platform/foundation/Strings.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/text/TextField.h"
#include "store/services/NotificationNames.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/home/HomeCornerRadius.h"
#include "ui/cells/home/SearchBarButtonAppearance.h"
#include "ui/views/UiStyle.h"

// Releases the observer token before the other members and the base class are torn down.
SearchView::~SearchView()
{
    searchDidClosedObserver_.reset();
}

void SearchView::awakeFromNib()
{
    kit::CollectionReusableView::awakeFromNib();
    celllook::requireOutlets("SearchView", {searchBar});
    if (!searchBarLeadingConstraint || !searchBarTrailingConstraint)
        foundation::fatalError(QStringLiteral("SearchView: a side constraint is not connected in its nib"));

    // The callback holds a guarded pointer, not a plain one: it turns null when the view is
    // destroyed, so a late notification is ignored.
    QPointer<SearchView> self(this);
    searchDidClosedObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationName::searchDidClosed(), [self](const foundation::Notification &notification) {
            if (self)
                self->handleNotification(notification);
        });

    const kit::Color textColor = uistyle::asset(QStringLiteral("textColor"));
    kit::TextAttributes buttons;
    buttons.foregroundColor = textColor;
    buttons.font = uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote);
    // The attributes have to be stored before apply, which reads them back from the shared store.
    // Each header that loads stores the same choice again.
    SearchBarButtonAppearance::setTitleTextAttributes(buttons);
    SearchBarButtonAppearance::apply(*searchBar);

    kit::TextField *field = searchBar->searchTextField();
    field->setBackgroundColor(kit::Color::lightGray().withAlphaComponent(0.1));
    field->setTintColor(textColor);
    field->setClipsToBounds(true);
    field->setCornerRadius(homeCornerRadius);
    field->setAccessibleName(foundation::localized(QStringLiteral("kSearch")));
}

// The notification's content is not used; its arrival alone resets the bar.
void SearchView::handleNotification(const foundation::Notification &)
{
    searchBar->setShowsCancelButton(false, true);
    searchBar->setText(QString());
    searchBar->resignFirstResponder();
}

QString SearchViewBinding::elementKind()
{
    return kit::CollectionView::elementKindSectionHeader;
}

void SearchViewBinding::bind(SearchView &view) const
{
    view.searchBar->setDelegate(delegate);
    // In a 320 wide header the grid's -8 makes the bar 320 + 16 = 336 wide, reaching 8 past each
    // side, while 16 makes it 320 - 32 = 288. Both constants are written on each bind, so a header
    // can change from one layout to the other.
    const double inset = homeViewType == HomeViewType::grid ? -8 : 16;
    view.searchBarLeadingConstraint->setConstant(inset);
    view.searchBarTrailingConstraint->setConstant(inset);
}

void SearchView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("SearchView"), [] {
        auto *view = new SearchView;
        view->resize(320, 56);
        auto *bar = new kit::SearchBar;
        bar->setTranslatesAutoresizingMaskIntoConstraints(false);
        view->addSubview(bar);
        view->searchBarLeadingConstraint = bar->leadingAnchor().constraint(view->leadingAnchor());
        view->searchBarTrailingConstraint = view->trailingAnchor().constraint(bar->trailingAnchor());
        kit::LayoutConstraint::activate({view->searchBarLeadingConstraint, view->searchBarTrailingConstraint,
                                         bar->topAnchor().constraint(view->topAnchor()),
                                         view->bottomAnchor().constraint(bar->bottomAnchor())});
        view->searchBar = bar;
        return view;
    });
}
