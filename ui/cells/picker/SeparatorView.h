#pragma once

#include "platform/kit/CollectionReusableView.h"

// The footer line under a section of the list-settings grid.
class SeparatorView : public kit::CollectionReusableView {
    Q_OBJECT
public:
    static constexpr double nibHeight = 1;

    explicit SeparatorView(QWidget *parent = nullptr) : kit::CollectionReusableView(parent) {}

    void awakeFromNib() override;

    static void registerNib();
};
