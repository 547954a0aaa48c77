#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/lists/CollectionReusableView.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/controls/SearchBarDelegate.h"
#include "store/model/HomeViewType.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ISupplementaryBinding.h"

#include <QPointer>

#include <memory>

// The home column's section header: the search bar. When the home screen closes its
// search ("ru.quillory.searchDidClosed") the bar drops its text, its cancel button and
// the keyboard.
class SearchView : public kit::CollectionReusableView, public Accessible {
    Q_OBJECT
public:
    explicit SearchView(QWidget *parent = nullptr) : kit::CollectionReusableView(parent) {}
    ~SearchView() override;

    QPointer<kit::SearchBar> searchBar;
    // Each constant is how far that side of the bar lies inside the header (negative: beyond it).
    kit::LayoutConstraintPtr searchBarLeadingConstraint;
    kit::LayoutConstraintPtr searchBarTrailingConstraint;

    void awakeFromNib() override;
    void handleNotification(const foundation::Notification &notification);

    AccessibleMirror accessibleMirror() const override { return {"SearchView", {{"searchBar", searchBar}}}; }

    static void registerNib();

private:
    foundation::NotificationCenter::Token searchDidClosedObserver_;
};

class SearchViewBinding : public ISupplementaryBinding<SearchViewBinding, SearchView> {
public:
    SearchViewBinding() = default;
    SearchViewBinding(std::shared_ptr<kit::SearchBarDelegate> delegate, HomeViewType homeViewType)
        : delegate(std::move(delegate)), homeViewType(homeViewType) {}

    std::shared_ptr<kit::SearchBarDelegate> delegate;
    HomeViewType homeViewType = HomeViewType::row;

    static QString elementKind();
    void bind(SearchView &view) const override;
};
