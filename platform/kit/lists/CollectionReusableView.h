#pragma once

#include "platform/kit/views/View.h"

namespace kit {

class CollectionView;

// A view a collection view shows and reuses: a cell or a supplementary view.
class CollectionReusableView : public View {
    Q_OBJECT
public:
    explicit CollectionReusableView(QWidget *parent = nullptr) : View(parent) {}

    const QString &reuseIdentifier() const { return reuseIdentifier_; }
    // Called just before the collection view hands out this view again.
    virtual void prepareForReuse() {}

private:
    friend class CollectionView;
    template <typename> friend class CellHost;
    QString reuseIdentifier_;
    QString elementKind_;  // supplementary views only
};

}  // namespace kit
