/*
 * Holds the title, title view and button items that a view controller offers to a navigation bar.
 * Each setter stores its value and then calls changed(), which runs the handler the showing bar
 * has installed. The two single-item setters also run a process-wide hook between storing and
 * redrawing. Equal values are not filtered out, so each call to a setter causes a redraw.
 */
#pragma once

#include "platform/kit/presentation/BarButtonItem.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace kit {

// What a navigation bar shows for one view controller.
class NavigationItem {
public:
    const QString &title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; changed(); }
    QWidget *titleView() const { return titleView_; }
    void setTitleView(QWidget *view) { titleView_ = view; changed(); }

    const std::vector<BarButtonItemPtr> &leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<BarButtonItemPtr> items) { left_ = std::move(items); changed(); }
    BarButtonItemPtr leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    void setLeftBarButtonItem(BarButtonItemPtr item) { setSingleItem(left_, std::move(item)); }

    const std::vector<BarButtonItemPtr> &rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<BarButtonItemPtr> items) { right_ = std::move(items); changed(); }
    BarButtonItemPtr rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
    void setRightBarButtonItem(BarButtonItemPtr item) { setSingleItem(right_, std::move(item)); }

    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides) { hidesBackButton_ = hides; changed(); }

    // Runs, process-wide, after setLeftBarButtonItem / setRightBarButtonItem stored the item and
    // before the bar redraws, so that what the hook sets on the item shows (empty: none).
    using BarButtonItemHook = std::function<void(NavigationItem &)>;
    static void setBarButtonItemHook(BarButtonItemHook hook) { barButtonItemHook() = std::move(hook); }

    // The bar that shows this item redraws when it changes.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
    // A function-local static in an inline member gives the whole program one hook without a
    // definition in a source file, and it is created on first use.
    static BarButtonItemHook &barButtonItemHook()
    {
        static BarButtonItemHook hook;
        return hook;
    }
    void setSingleItem(std::vector<BarButtonItemPtr> &slot, BarButtonItemPtr item)
    {
        // The single item replaces the whole list; a null item empties it, so the list never gains
        // a null entry here.
        slot = item ? std::vector{std::move(item)} : std::vector<BarButtonItemPtr>{};
        // A hook that calls setLeftBarButtonItem or setRightBarButtonItem comes back into this
        // method and runs itself again.
        if (const auto &hook = barButtonItemHook())
            hook(*this);
        changed();
    }
    void changed()
    {
        // Empty while no bar shows the item; the values are then just kept until a bar reads them.
        if (onChange_)
            onChange_();
    }

    QString title_;
    QPointer<QWidget> titleView_;
    std::vector<BarButtonItemPtr> left_;
    std::vector<BarButtonItemPtr> right_;
    bool hidesBackButton_ = false;
    std::function<void()> onChange_;
};

}  // namespace kit
