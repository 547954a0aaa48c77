/*
 * Turns a selection and the packs into the sections a pack picker shows and passes them to the
 * view. Sections come in pairs, so pack p has its title at 2p and its items at 2p + 1; the
 * screen's scrolling counts on the title coming directly before the items.
 */
#pragma once

#include "modules/settings/packPicker/IPackPickerPresenter.h"
#include "modules/settings/packPicker/IPackPickerViewController.h"

#include <functional>
#include <memory>
#include <vector>

// Per pack a title section and a section of its items, the chosen one marked.
template <class Kind>
class PackPickerPresenter final : public IPackPickerPresenter<Kind> {
public:
    using View = IPackPickerViewController<Kind>;
    using Group = typename View::Group;
    using ViewModel = typename View::ViewModel;

    explicit PackPickerPresenter(std::weak_ptr<View> view)
        : view(std::move(view))
    {}

    void presentData(const typename Kind::Selection &selection, const typename Kind::Catalogue::Packs &packs) override
    {
        // Weak because the view owns the interactor, which owns this presenter; a shared pointer
        // back would keep all three alive.
        if (auto v = view.lock())
            v->displayData(makeGroups(selection, packs), selection.*Kind::chosen);
    }
    static std::vector<Group> makeGroups(const typename Kind::Selection &selection, const typename Kind::Catalogue::Packs &packs)
    {
        std::vector<Group> groups;
        for (const auto &pack : packs) {
            Group title{View::Section::title, {}};
            title.items.emplace_back(ViewModel(TitleSubtitleCellViewModel{Kind::packTitle(*pack), QString(), QString()}));
            // An empty pack still gets its items section, so the pairing holds.
            Group items{View::Section::items, {}};
            for (const QString &value : std::invoke(Kind::packValues, *pack))
                items.items.emplace_back(ViewModel(Kind::item(value, selection)));
            groups.push_back(std::move(title));
            groups.push_back(std::move(items));
        }
        return groups;
    }

    std::weak_ptr<View> view;
};
