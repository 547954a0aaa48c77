#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/View.h"
#include "ui/accessibility/Accessible.h"
#include "ui/views/IllustrationViewDelegate.h"
#include "ui/views/IllustrationViewModel.h"

#include <QPointer>

#include <memory>
#include <optional>

// The empty state of a task list: picture, title, subtitle and an optional button.
class IllustrationView : public kit::View, public Accessible {
    Q_OBJECT
public:
    explicit IllustrationView(QWidget *parent = nullptr) : kit::View(parent) {}

    QPointer<kit::ImageView> imageView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::Label> subtitleLabel;
    QPointer<kit::View> emptyView;
    QPointer<kit::Button> button;
    std::weak_ptr<IllustrationViewDelegate> delegate;

    void awakeFromNib() override;
    static constexpr int contentMargin = 16;
    // Its picture, texts and button with the margins around them.
    QSize sizeHint() const override;
    // The same at a given width, at which the subtitle wraps: the height that shows every line.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"IllustrationView", {{"imageView", imageView}, {"titleLabel", titleLabel}, {"subtitleLabel", subtitleLabel}, {"emptyView", emptyView}, {"button", button}}};
    }
    void configure(const QString &imageName, const QString &title, const QString &subtitle,
                   const std::optional<QString> &buttonTitle,
                   const std::shared_ptr<IllustrationViewDelegate> &delegate);
    void configure(const IllustrationViewModel &viewModel, const std::shared_ptr<IllustrationViewDelegate> &delegate);
    void buttonAction();

    static void registerNib();
};
