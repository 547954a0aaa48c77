/*
 * A reusable footer without data: it takes its colour on loading, and its accessibility mirror
 * lists no children.
 */
#pragma once

#include "platform/kit/lists/CollectionReusableView.h"
#include "ui/accessibility/Accessible.h"

// The footer line under a section of the list-settings grid.
class SeparatorView : public kit::CollectionReusableView, public Accessible {
    Q_OBJECT
public:
    // registerNib() casts this to int, so a fractional height would be cut down.
    static constexpr double nibHeight = 1;

    explicit SeparatorView(QWidget *parent = nullptr) : kit::CollectionReusableView(parent) {}

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override { return {"SeparatorView", {}}; }

    static void registerNib();
};
