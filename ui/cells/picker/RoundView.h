#pragma once

#include "platform/kit/views/View.h"

// A view drawn as a circle at whatever size it is given. Subviews placed without
// constraints fill it, less `contentInset` on every side.
class RoundView : public kit::View {
    Q_OBJECT
public:
    explicit RoundView(QWidget *parent = nullptr) : kit::View(parent) {}

    double contentInset() const { return inset_; }
    void setContentInset(double inset);

protected:
    void layoutSubviews() override;

private:
    double inset_ = 0;
};
