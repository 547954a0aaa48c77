/*
 * Keeps one optional set of text attributes for the whole process and copies it to a bar's cancel
 * button on request. Setting new attributes does not restyle earlier bars; apply has to be called
 * again for each.
 */
#include "ui/cells/home/SearchBarButtonAppearance.h"

#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/SearchBar.h"

namespace {
std::optional<kit::TextAttributes> &stored()
{
    static std::optional<kit::TextAttributes> attributes;
    return attributes;
}
}  // namespace

void SearchBarButtonAppearance::setTitleTextAttributes(const kit::TextAttributes &attributes)
{
    stored() = attributes;
}

std::optional<kit::TextAttributes> SearchBarButtonAppearance::titleTextAttributes()
{
    return stored();
}

void SearchBarButtonAppearance::apply(kit::SearchBar &searchBar)
{
    const auto &attributes = stored();
    kit::Button *cancel = searchBar.cancelButton();
    if (!attributes || !cancel)
        return;
    // Font and colour are independent: one that is not set leaves the button's own value in place.
    if (attributes->font)
        cancel->titleLabel()->setFont(*attributes->font);
    if (attributes->foregroundColor)
        cancel->setTitleColor(*attributes->foregroundColor);
}
