/*
 * Supplies the shared parts of the list tests: a cell that shows one text, a model that feeds a
 * table and logs its callbacks, and helpers that build a table and compare it with the model. The
 * table asks the model for a cell, the model dequeues one under the identifier "TextCell" and
 * fills it, and the cell's reset between uses is tracked by a flag. Tests edit the model's
 * sections directly and then tell the table, so the model is the reference for what should be on
 * screen.
 */
#pragma once

#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <memory>
#include <vector>

namespace kitlists {

// A row that shows one text; `fresh` is false while it holds a text from an earlier use.
class TextCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit TextCell(QWidget *parent = nullptr) : kit::TableViewCell(parent)
    {
        label = new kit::Label;
        contentView()->addSubview(label);
    }
    // Marks the cell as used, so handing it out again without a reset in between counts as stale.
    void configure(const QString &text)
    {
        this->text = text;
        label->setText(text);
        fresh = false;
    }
    void prepareForReuse() override
    {
        kit::TableViewCell::prepareForReuse();
        ++reuseCount;
        // The old text goes as well as the label's, so a reused cell that is never filled cannot
        // pass for its former row.
        text.clear();
        label->setText(QString());
        fresh = true;
    }
    // The 44-point default is what many expected numbers rest on: a 440-point table shows ten
    // rows.
    double fittingHeight(double) override { return fixedHeight > 0 ? fixedHeight : 44; }

    kit::Label *label;
    QString text;
    // Starts true, so a newly built cell that was never reset is not counted as stale.
    bool fresh = true;
    int reuseCount = 0;
    double fixedHeight = 0;

protected:
    void layoutSubviews() override
    {
        kit::TableViewCell::layoutSubviews();
        label->setFrame(QRectF(16, 0, width() - 32, height()));
    }
};

// Sections of texts; records what the table tells it.
class Model : public kit::TableViewDataSource, public kit::TableViewDelegate, public kit::TableViewDragDelegate {
public:
    std::vector<QStringList> sections;
    QStringList log;
    int staleCellsHandedOut = 0;
    bool movable = true;
    bool editable = false;
    // Rows are known by their text (a row's identity), else by their place only.
    bool identified = false;
    std::function<double(const kit::IndexPath &)> height;
    std::function<kit::IndexPath(const kit::IndexPath &, const kit::IndexPath &)> target;
    std::function<kit::SwipeActionsConfigurationPtr(const kit::IndexPath &)> trailing;

    int numberOfSections(kit::TableView &) override { return int(sections.size()); }
    int numberOfRowsInSection(kit::TableView &, int section) override { return int(sections[section].size()); }
    kit::TableViewCell *cellForRowAt(kit::TableView &tv, const kit::IndexPath &p) override
    {
        // The cast needs a TextCell or a subclass of it registered under this identifier, whatever
        // class a test picks.
        auto *cell = static_cast<TextCell *>(tv.dequeueReusableCell(QStringLiteral("TextCell"), p));
        // Must come before configure(), which clears the flag this reads.
        if (!cell->fresh)
            ++staleCellsHandedOut;
        cell->configure(sections[p.section][p.row]);
        return cell;
    }
    QString identifierForRowAt(kit::TableView &, const kit::IndexPath &p) override
    {
        return identified ? sections[p.section][p.row] : QString();
    }
    bool canMoveRowAt(kit::TableView &, const kit::IndexPath &) override { return movable; }
    bool canEditRowAt(kit::TableView &, const kit::IndexPath &) override { return editable; }
    void moveRowAt(kit::TableView &, const kit::IndexPath &from, const kit::IndexPath &to) override
    {
        log << QStringLiteral("move %1.%2 -> %3.%4").arg(from.section).arg(from.row).arg(to.section).arg(to.row);
        // The destination counts places after the row is taken out: moving 0 to 2 in a, b, c gives
        // b, c, a.
        const QString text = sections[from.section].takeAt(from.row);
        sections[to.section].insert(to.row, text);
    }
    void commitEditingStyle(kit::TableView &, EditingStyle, const kit::IndexPath &p) override
    {
        // Only logs; the row stays in the model, so a test can go on with the same rows after a
        // delete key.
        log << QStringLiteral("delete %1.%2").arg(p.section).arg(p.row);
    }

    // Without a height function the row is left to size itself from its cell's fittingHeight().
    double heightForRowAt(kit::TableView &, const kit::IndexPath &p) override { return height ? height(p) : automaticDimension; }
    void didSelectRowAt(kit::TableView &, const kit::IndexPath &p) override { log << QStringLiteral("select %1.%2").arg(p.section).arg(p.row); }
    void didDeselectRowAt(kit::TableView &, const kit::IndexPath &p) override { log << QStringLiteral("deselect %1.%2").arg(p.section).arg(p.row); }
    void performPrimaryActionForRowAt(kit::TableView &, const kit::IndexPath &p) override { log << QStringLiteral("primary %1.%2").arg(p.section).arg(p.row); }
    kit::SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAt(kit::TableView &, const kit::IndexPath &p) override
    {
        return trailing ? trailing(p) : nullptr;
    }
    kit::IndexPath targetIndexPathForMoveFromRowAt(kit::TableView &, const kit::IndexPath &source, const kit::IndexPath &proposed) override
    {
        // Without a target function a drop lands wherever the table proposes.
        return target ? target(source, proposed) : proposed;
    }
    void scrollViewWillBeginDragging(kit::ScrollView &) override { log << QStringLiteral("willBeginDragging"); }
    void scrollViewDidScroll(kit::ScrollView &sv) override { log << QStringLiteral("didScroll %1").arg(sv.contentOffset().y()); }
    void scrollViewDidEndDragging(kit::ScrollView &, bool) override { log << QStringLiteral("didEndDragging"); }

    std::vector<kit::DragItem> itemsForBeginning(kit::TableView &, kit::DragSession &, const kit::IndexPath &p) override
    {
        const QString text = sections[p.section][p.row];
        // No drag items means no drag may start from this row, which gives tests a row that stays
        // put when dragged.
        if (text.startsWith(QLatin1String("fixed")))
            return {};
        return {kit::DragItem{text, {}}};
    }
};

inline std::shared_ptr<Model> makeModel(std::vector<QStringList> sections)
{
    auto m = std::make_shared<Model>();
    m->sections = std::move(sections);
    return m;
}

// Numbers from zero, so rows("a", 3) gives a0, a1, a2 and a row's number equals its starting
// index.
inline QStringList rows(const QString &prefix, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1%2").arg(prefix).arg(i);
    return list;
}

// Destroys what was handed to deleteLater, so counts of widgets are exact.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A shown table of `height` points bound to the model, its rows of the cell class `Cell`.
template <typename Cell = TextCell>
std::unique_ptr<kit::TableView> makeTable(const std::shared_ptr<Model> &model, int height = 440,
                                          kit::TableView::Style style = kit::TableView::Style::plain)
{
    auto tv = std::make_unique<kit::TableView>(style);
    // The identifier stays "TextCell" for every cell class because Model dequeues by that name.
    tv->registerClass<Cell>(QStringLiteral("TextCell"));
    tv->setDataSource(model);
    tv->setDelegate(model);
    tv->setDragDelegate(model);
    tv->resize(320, height);
    tv->show();
    tv->reloadData();
    return tv;
}

// The texts the cells on screen show, per index path, checked against the model.
inline void expectCellsMatch(kit::TableView &tv, const Model &model)
{
    for (const kit::IndexPath &p : tv.indexPathsForVisibleRows()) {
        auto *cell = static_cast<TextCell *>(tv.cellForRow(p));
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, model.sections[p.section][p.row]) << "at " << p.section << "." << p.row;
        EXPECT_EQ(tv.indexPath(cell), p);
        const QRectF expected = tv.rectForRow(p);
        // Cell frames move with scrolling while row rectangles are in content coordinates, so the
        // offset is added back before comparing, with half a point allowed for rounding.
        EXPECT_NEAR(cell->frame().top() + tv.contentOffset().y(), expected.top(), 0.5);
    }
}

}  // namespace kitlists
