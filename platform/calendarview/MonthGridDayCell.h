#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

// The base of a month grid's day cells.
class MonthGridDayCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    explicit MonthGridDayCell(QWidget *parent = nullptr);

    // A hidden day keeps its place in the page, shows nothing and takes no clicks. (The grid
    // places and shows its cells on every layout pass, so this is not the widget's own hiding.)
    bool isDayHidden() const { return dayHidden_; }
    void setDayHidden(bool hidden);
    void prepareForReuse() override;
    // What a screen reader says after the date (the cell's accessible name), as a dot or a
    // mark shows it: "with tasks". Empty: nothing.
    void setSpokenDetail(const QString &detail);
    QString spokenDetail() const { return spokenDetail_; }

private:
    bool dayHidden_ = false;
    QString spokenDetail_;
};
