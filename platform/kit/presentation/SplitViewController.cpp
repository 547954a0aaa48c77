/*
 * Shows one or two child controllers in a draggable horizontal splitter and runs their containment
 * and appearance calls by hand, because automatic forwarding is switched off. Column changes go
 * through setViewControllers, which updates columns_ between the "will" and "did" halves of those
 * calls. placeViews then makes the splitter match columns_, and applyWidths limits the primary
 * column and sizes it once. The sized_ flag marks that this has happened, so later layouts leave a
 * dragged divider where the user put it. Until loadView has made the splitter, placement and
 * sizing are skipped.
 */
#include "platform/kit/presentation/SplitViewController.h"

#include "platform/kit/presentation/SplitViewControllerDelegate.h"
#include "platform/kit/views/View.h"

#include <QPainter>
#include <QSplitter>

#include <algorithm>

namespace kit {
namespace {

// Keeps the splitter the size of the split view.
class SplitView : public View {
public:
    std::function<void()> onLayout;

protected:
    void layoutSubviews() override
    {
        View::layoutSubviews();
        if (onLayout)
            onLayout();
    }
};

}  // namespace

std::shared_ptr<SplitViewController> ViewController::splitViewController() const
{
    return nearestAncestor<SplitViewController>();
}

namespace {

// The line between the columns, in the separator colour of the window's appearance; without
// it two columns of near-equal background run into each other.
class DividerHandle final : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The splitter's parent is the split view, whose appearance decides the separator colour;
        // the palette serves when the parent is not a View.
        QWidget *owner = splitter()->parentWidget();
        auto *view = qobject_cast<View *>(owner);
        QPainter painter(this);
        painter.fillRect(rect(), view ? view->resolvedColor(Color::separator()) : palette().color(QPalette::Mid));
    }
};

class DividedSplitter final : public QSplitter {
public:
    using QSplitter::QSplitter;

protected:
    // QSplitter creates its handles through this hook, so overriding it is what puts the custom
    // divider between the columns.
    QSplitterHandle *createHandle() override { return new DividerHandle(orientation(), this); }
};

}  // namespace

SplitViewController::SplitViewController() = default;
SplitViewController::~SplitViewController() = default;

void SplitViewController::loadView()
{
    auto *v = new SplitView;
    setView(v);
    splitter_ = new DividedSplitter(Qt::Horizontal, v);
    // Stops a drag from collapsing a column to nothing.
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(1);
    splitter_->setObjectName(QStringLiteral("splitViewSplitter"));
    splitter_->show();
    // Every layout pass fits the splitter to the view first, because applyWidths needs the
    // splitter's real width.
    v->onLayout = [this] {
        if (splitter_ && viewIfLoaded())
            splitter_->setGeometry(viewIfLoaded()->rect());
        applyWidths();
    };
    // Columns set before the view was loaded were not placed then, so they go in now.
    placeViews();
}

QSplitter *SplitViewController::splitter()
{
    loadViewIfNeeded();
    return splitter_;
}

bool SplitViewController::isOnScreen() const
{
    // A view that is disappearing counts as off screen, so columns swapped at that moment get no
    // appearance calls.
    const auto s = appearanceState();
    return s == AppearanceState::appeared || s == AppearanceState::appearing;
}

SplitViewController::DisplayMode SplitViewController::displayMode() const
{
    // Hiding the primary is honoured only when a secondary exists, which is what lets shownColumns
    // read columns_[1] without a check. The other preferences all resolve to both columns side by
    // side.
    if (preferredMode_ == DisplayMode::secondaryOnly && columns_.size() > 1)
        return DisplayMode::secondaryOnly;
    return DisplayMode::oneBesideSecondary;
}

std::vector<std::shared_ptr<ViewController>> SplitViewController::shownColumns() const
{
    if (displayMode() == DisplayMode::secondaryOnly)
        return {columns_[1]};
    return columns_;
}

void SplitViewController::setPreferredDisplayMode(DisplayMode mode)
{
    preferredMode_ = mode;
    placeViews();
}

void SplitViewController::setMinimumPrimaryColumnWidth(double width)
{
    minPrimary_ = std::max(0.0, width);
    // Clearing sized_ makes applyWidths pick a width afresh under the new limit, which discards a
    // width the user dragged to.
    sized_ = false;
    applyWidths();
}

void SplitViewController::setMaximumPrimaryColumnWidth(double width)
{
    maxPrimary_ = std::max(0.0, width);
    sized_ = false;
    applyWidths();
}

double SplitViewController::primaryColumnWidth() const
{
    if (columns_.empty())
        return 0;
    // Reads the view only if it is loaded, so asking for the width does not load it.
    View *primary = columns_.front()->viewIfLoaded();
    return primary ? primary->width() : 0;
}

void SplitViewController::applyWidths()
{
    if (!splitter_ || columns_.empty())
        return;
    View *primary = columns_.front()->viewIfLoaded();
    if (!primary)
        return;
    // The limits apply only while both columns show. A lone primary has them lifted so that it can
    // fill the view.
    const bool twoColumns = columns_.size() > 1 && displayMode() != DisplayMode::secondaryOnly;
    primary->setMinimumWidth(twoColumns ? int(minPrimary_) : 0);
    primary->setMaximumWidth(twoColumns && maxPrimary_ > 0 ? int(maxPrimary_) : QWIDGETSIZE_MAX);
    // Before the first layout the splitter may have no width. Leaving sized_ false then lets a
    // later pass do the sizing.
    if (!twoColumns || sized_ || splitter_->width() <= 0)
        return;
    // With no limits and a total of 1000 the columns are asked for 320 and 680; a minimum of 400
    // gives 400 and 600, a maximum of 280 gives 280 and 720.
    double want = defaultPrimaryColumnWidth;
    want = std::max(want, minPrimary_);
    if (maxPrimary_ > 0)
        want = std::min(want, maxPrimary_);
    const int total = splitter_->width();
    splitter_->setSizes({int(want), std::max(0, total - int(want))});
    sized_ = true;
}

void SplitViewController::placeViews()
{
    if (!splitter_)
        return;
    // Views that no longer belong here leave the splitter.
    for (int i = splitter_->count() - 1; i >= 0; --i) {
        // Counting down keeps the remaining indexes valid as widgets leave.
        QWidget *w = splitter_->widget(i);
        const bool ours = std::any_of(columns_.begin(), columns_.end(),
                                      [w](const std::shared_ptr<ViewController> &c) { return c->viewIfLoaded() == w; });
        if (!ours)
            View::removeWidgetFromSuperview(w);
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        View *cv = columns_[i]->view();
        // Splitter index and column index must agree, since setSizes and the stretch factors go by
        // position. A view that has just been inserted has a new parent, so its traits are
        // refreshed.
        if (splitter_->indexOf(cv) != int(i)) {
            splitter_->insertWidget(int(i), cv);
            cv->updateTraitsInSubtree();
        }
        // Extra width from a resize goes to the secondary column, while the primary keeps its own.
        splitter_->setStretchFactor(int(i), i == 0 ? 0 : 1);
    }
    // A column that is not shown stays in the splitter and is merely hidden, so positions do not
    // shift when the display mode changes.
    const auto shown = shownColumns();
    for (const auto &c : columns_) {
        const bool visible = std::find(shown.begin(), shown.end(), c) != shown.end();
        c->view()->setVisible(visible);
    }
    sized_ = false;
    applyWidths();
}

void SplitViewController::setViewControllers(std::vector<std::shared_ptr<ViewController>> list)
{
    // Nulls go before the cut to two, so {null, a, b} becomes {a, b} and not {a}.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (list.size() > 2)
        list.resize(2);
    const bool visible = isOnScreen();
    // Controllers found in both the old and new lists are in neither group, so they get no
    // containment or appearance calls.
    std::vector<std::shared_ptr<ViewController>> leaving;
    for (const auto &old : columns_) {
        if (std::find(list.begin(), list.end(), old) == list.end())
            leaving.push_back(old);
    }
    std::vector<std::shared_ptr<ViewController>> arriving;
    for (const auto &n : list) {
        if (std::find(columns_.begin(), columns_.end(), n) == columns_.end())
            arriving.push_back(n);
    }
    // Departing controllers hear of the move and start disappearing while their views are still in
    // place. The matching end call and removeFromParent wait until placeViews has taken the views
    // out.
    for (const auto &l : leaving) {
        l->willMove(nullptr);
        if (visible)
            l->beginAppearanceTransition(false, false);
    }
    for (const auto &a : arriving) {
        addChild(a);
        if (visible && isViewLoaded())
            a->beginAppearanceTransition(true, false);
    }
    // placeViews works from columns_, so the new list must be stored before it runs.
    columns_ = std::move(list);
    placeViews();
    for (const auto &l : leaving) {
        if (visible)
            l->endAppearanceTransition();
        l->removeFromParent();
    }
    for (const auto &a : arriving) {
        if (visible && isViewLoaded())
            a->endAppearanceTransition();
        a->didMove(this);
    }
    // A column put in place is given its width only by a layout pass; without one it would be
    // measured, and shown, at no width until something else laid the window out.
    if (isViewLoaded() && !arriving.empty()) {
        view()->setNeedsLayout();
        view()->layoutIfNeeded();
    }
}

void SplitViewController::replaceColumn(std::size_t index, const std::shared_ptr<ViewController> &vc)
{
    auto list = columns_;
    // An index past the end appends, so replacing column 1 of an empty split view makes the
    // controller the primary.
    if (index < list.size())
        list[index] = vc;
    else
        list.push_back(vc);
    setViewControllers(std::move(list));
}

void SplitViewController::show(const std::shared_ptr<ViewController> &vc, const std::any &sender)
{
    if (!vc)
        return;
    if (auto d = delegate(); d && d->splitViewControllerShow(*this, vc, sender))
        return;
    // With just a primary column the controller is presented modally. With no columns at all it
    // falls through and becomes the primary.
    if (columns_.size() < 2 && !columns_.empty()) {
        present(vc, true);
        return;
    }
    replaceColumn(1, vc);
}

void SplitViewController::showDetailViewController(const std::shared_ptr<ViewController> &vc, const std::any &sender)
{
    if (!vc)
        return;
    // Differs from show() only in the delegate method it asks.
    if (auto d = delegate(); d && d->splitViewControllerShowDetail(*this, vc, sender))
        return;
    if (columns_.size() < 2 && !columns_.empty()) {
        present(vc, true);
        return;
    }
    replaceColumn(1, vc);
}

// The four appearance overrides work in pairs: "will" begins each column's transition and "did"
// ends it.
void SplitViewController::viewWillAppear(bool animated)
{
    for (const auto &c : shownColumns())
        c->beginAppearanceTransition(true, animated);
}

void SplitViewController::viewDidAppear(bool)
{
    for (const auto &c : shownColumns())
        c->endAppearanceTransition();
}

void SplitViewController::viewWillDisappear(bool animated)
{
    for (const auto &c : columns_)
        c->beginAppearanceTransition(false, animated);
}

void SplitViewController::viewDidDisappear(bool)
{
    for (const auto &c : columns_)
        c->endAppearanceTransition();
}

}  // namespace kit
