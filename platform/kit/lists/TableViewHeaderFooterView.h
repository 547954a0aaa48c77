#pragma once

#include "platform/kit/views/View.h"

namespace kit {

// A section header or footer of a table view, reusable like a cell.
class TableViewHeaderFooterView : public View {
    Q_OBJECT
public:
    explicit TableViewHeaderFooterView(QWidget *parent = nullptr);

    View *contentView() const { return contentView_; }
    const QString &reuseIdentifier() const { return reuseIdentifier_; }
    virtual void prepareForReuse() {}
    // The height the view needs at `width` when its section asks for an automatic height.
    virtual double fittingHeight(double width);

protected:
    void layoutSubviews() override;

private:
    friend class TableView;
    template <typename> friend class CellHost;
    View *contentView_;
    QString reuseIdentifier_;
};

}  // namespace kit
