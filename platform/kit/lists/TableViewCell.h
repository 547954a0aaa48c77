#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/EdgeInsets.h"
#include "platform/kit/views/View.h"

namespace kit {

class TableView;

// One row of a table view. Content goes into contentView(); the table places the cell,
// shows its separator and keeps its selected and highlighted state.
class TableViewCell : public View {
    Q_OBJECT
public:
    enum class SelectionStyle { none = 0, blue = 1, gray = 2, defaultStyle = 3 };

    explicit TableViewCell(QWidget *parent = nullptr);

    View *contentView() const { return contentView_; }
    const QString &reuseIdentifier() const { return reuseIdentifier_; }

    // Called by the table just before it hands out this cell again. Subclasses reset
    // what their last use left and call the base.
    virtual void prepareForReuse();

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style);

    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets &inset);

    // The height the cell needs at `width` (self-sizing rows): its layout's answer, else
    // its size hint, else 44.
    virtual double fittingHeight(double width);

    // The table view that shows the cell, if any.
    TableView *tableView() const { return table_; }

protected:
    void layoutSubviews() override;
    void drawContent(QPainter &painter) override;

private:
    friend class TableView;
    template <typename> friend class CellHost;
    void setSeparatorShown(bool shown, const Color &color);

    View *contentView_;
    QString reuseIdentifier_;
    TableView *table_ = nullptr;
    // What the data source said the row shows when the cell was given it.
    QString rowIdentifier_;
    bool selected_ = false;
    bool highlighted_ = false;
    bool separatorShown_ = false;
    Color separatorColor_ = Color::separator();
    SelectionStyle selectionStyle_ = SelectionStyle::defaultStyle;
    EdgeInsets separatorInset_{0, 16, 0, 0};
};

}  // namespace kit
