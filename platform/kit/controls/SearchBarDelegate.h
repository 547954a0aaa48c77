/*
 * Lets a search bar's owner permit or refuse edits and hear of editing and button events; each
 * method has a default, so an implementer overrides just what it needs.
 */
#pragma once

#include "platform/kit/text/TextRange.h"

#include <QString>

namespace kit {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar &searchBar) { (void)searchBar; return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar &searchBar) { (void)searchBar; }
    // Not sent when the matching beginning was held back and never reported.
    virtual void searchBarTextDidEndEditing(SearchBar &searchBar) { (void)searchBar; }
    // Only the user's edits are reported.
    virtual void textDidChange(SearchBar &searchBar, const QString &searchText)
    {
        (void)searchBar;
        (void)searchText;
    }
    virtual bool shouldChangeTextIn(SearchBar &searchBar, TextRange range, const QString &replacement)
    {
        (void)searchBar;
        (void)range;
        (void)replacement;
        return true;
    }
    virtual void searchBarSearchButtonClicked(SearchBar &searchBar) { (void)searchBar; }
    // Also sent for Escape while the cancel button shows; the bar itself neither clears the text
    // nor hides the button.
    virtual void searchBarCancelButtonClicked(SearchBar &searchBar) { (void)searchBar; }
};

}  // namespace kit
