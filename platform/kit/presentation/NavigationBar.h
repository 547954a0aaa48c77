#pragma once

#include "platform/kit/views/View.h"

#include <functional>
#include <memory>

namespace kit {

class Button;
class Label;
class NavigationItem;

// The bar on top of a navigation controller: a back button when there is something to
// go back to, the top controller's title (or title view) and its bar button items.
class NavigationBar : public View {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget *parent = nullptr);

    static constexpr double height = 50;

    // Shows `item`; `backTitle` empty hides the back button.
    void show(NavigationItem *item, const QString &backTitle);
    void setBackAction(std::function<void()> action) { back_ = std::move(action); }
    Button *backButton() const { return backButton_; }
    Label *titleLabel() const { return title_; }

protected:
    void layoutSubviews() override;

private:
    void rebuildItems();

    NavigationItem *item_ = nullptr;
    Button *backButton_;
    Label *title_;
    std::vector<QPointer<QWidget>> itemViews_;
    std::function<void()> back_;
};

}  // namespace kit
