#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/View.h"
#include "store/model/ThemeAppearance.h"
#include "ui/accessibility/Accessible.h"
#include "ui/cells/settings/ThemeCellDelegate.h"

#include <QPointer>

#include <memory>
#include <optional>

// One theme tile: a sun or moon picture on a rounded tile, a selection circle and a
// caption. A tap on the tile reports its theme; the tile never changes its own circle.
class ThemeItemView : public kit::View, public Accessible {
    Q_OBJECT
public:
    explicit ThemeItemView(QWidget *parent = nullptr) : kit::View(parent) {}

    QPointer<kit::StackView> stackView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::View> containerView;
    QPointer<kit::ImageView> imageView;
    QPointer<kit::Button> button;
    QPointer<kit::Button> coverButton;
    std::weak_ptr<ThemeCellDelegate> delegate;
    std::optional<ThemeAppearance> theme;

    void awakeFromNib() override;
    void setTheme(ThemeAppearance theme);
    // The cover button's action.
    void itemSelected();

    AccessibleMirror accessibleMirror() const override
    {
        return {"ThemeItemView",
                {{"stackView", stackView},
                 {"titleLabel", titleLabel},
                 {"containerView", containerView},
                 {"imageView", imageView},
                 {"button", button},
                 {"coverButton", coverButton}}};
    }

    static void registerNib();
};
