/*
 * Draws one NavigationItem as a row: back button, left items, title or title view, right items.
 * show() switches to an item and installs a change handler on it, so a later change to the item
 * runs rebuildItems() again. rebuildItems() makes fresh buttons and asks for layout, and
 * layoutSubviews() then places what is in itemViews_.
 */
#include "platform/kit/presentation/NavigationBar.h"

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/presentation/NavigationItem.h"

namespace kit {
namespace {
constexpr double sideMargin = 12;
constexpr double itemWidth = 44;
}

NavigationBar::NavigationBar(QWidget *parent)
    : View(parent)
{
    setBackgroundColor(Color::systemBackground());
    setAccessibilityIdentifier(QStringLiteral("navigationBar"));
    backButton_ = new Button(this);
    backButton_->setAccessibilityIdentifier(QStringLiteral("navigationBackButton"));
    backButton_->addTarget([this] {
        if (back_)
            back_();
    });
    title_ = new Label(this);
    title_->setFont(Font::systemFont(17, Font::Weight::semibold));
    title_->setTextAlignment(TextAlignment::center);
}

void NavigationBar::show(NavigationItem *item, const QString &backTitle)
{
    // The handler captures this bar, so an item that is no longer shown must let go of it, or its
    // changes would still redraw the bar.
    if (item_ && item_ != item)
        item_->setChangeHandler(nullptr);
    item_ = item;
    if (item_) {
        item_->setChangeHandler([this] { rebuildItems(); });
        backButton_->setTitle(QStringLiteral("‹ ") + backTitle);
        backButton_->setHidden(backTitle.isEmpty() || item_->hidesBackButton() || !item_->leftBarButtonItems().empty());
    }
    rebuildItems();
}

void NavigationBar::rebuildItems()
{
    // Only buttons that are still children of this bar are deleted; the QPointer is null for one
    // that has already been destroyed.
    for (auto &w : itemViews_) {
        if (w && w->parent() == this)
            delete w.data();
    }
    itemViews_.clear();
    if (!item_) {
        title_->setText(QString());
        return;
    }
    title_->setText(item_->title());
    if (QWidget *tv = item_->titleView()) {
        title_->setHidden(true);
        addSubview(tv);
    } else {
        title_->setHidden(false);
    }
    auto make = [this](const BarButtonItemPtr &bar) -> QWidget * {
        if (QWidget *custom = bar->customView()) {
            addSubview(custom);
            // A custom view belongs to whoever made it, so it stays out of itemViews_ and the next
            // rebuild does not delete it.
            return nullptr;
        }
        auto *b = new Button(this);
        if (bar->image())
            b->setImage(bar->image());
        else
            b->setTitle(bar->title());
        b->setEnabled(bar->isEnabled());
        b->setAccessibilityIdentifier(bar->accessibilityIdentifier());
        // The button holds its item weakly, so a click after the item has gone does nothing.
        std::weak_ptr<BarButtonItem> weak = bar;
        b->addTarget([weak] {
            if (auto item = weak.lock())
                item->trigger();
        });
        return b;
    };
    for (const auto &bar : item_->leftBarButtonItems()) {
        if (QWidget *w = make(bar))
            itemViews_.emplace_back(w);
    }
    for (const auto &bar : item_->rightBarButtonItems()) {
        if (QWidget *w = make(bar)) {
            // Both sides share one list; this mark tells layoutSubviews() to place the button from
            // the right edge inwards.
            w->setProperty("kitBarRight", true);
            itemViews_.emplace_back(w);
        }
    }
    setNeedsLayout();
}

void NavigationBar::layoutSubviews()
{
    const double w = width();
    double left = sideMargin;
    double right = w - sideMargin;
    if (!backButton_->isHidden()) {
        backButton_->setFrame(QRectF(left, 0, 90, height));
        left += 90;
    }
    for (auto &v : itemViews_) {
        if (!v)
            continue;
        auto *view = dynamic_cast<View *>(v.data());
        if (v->property("kitBarRight").toBool()) {
            right -= itemWidth;
            if (view)
                view->setFrame(QRectF(right, 0, itemWidth, height));
        } else {
            if (view)
                view->setFrame(QRectF(left, 0, itemWidth, height));
            left += itemWidth;
        }
    }
    // The wider side is reserved on both sides to keep the title centred. With a width of 400, a
    // back button and one right item, left is 102 and the right side takes 56, so the title starts
    // at 102 and is 196 wide.
    const double side = std::max(left, w - right);
    title_->setFrame(QRectF(side, 0, std::max(0.0, w - 2 * side), height));
    if (item_ && item_->titleView())
        item_->titleView()->setGeometry(QRectF(side, 0, std::max(0.0, w - 2 * side), height).toRect());
}

}  // namespace kit
