#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/StackView.h"
#include "platform/kit/View.h"
#include "ui/taskrow/CheckCellHoverDelegate.h"
#include "ui/taskrow/CheckCellViewModel.h"

#include <QPointer>
#include <QUrl>

#include <memory>
#include <vector>

// The task row: check button, title (plain text; web links clickable), a line of date, list
// name and indicators, optional link buttons, and on the tablet idiom a strip of six
// actions shown while the pointer is over the row.
class CheckCell : public kit::View {
    Q_OBJECT
public:
    enum class HoverState { began, changed, ended, cancelled };

    explicit CheckCell(QWidget *parent = nullptr);

    std::weak_ptr<CheckCellOwner> delegate;
    QPointer<kit::StackView> contentStackView;
    QPointer<kit::Button> checkButton;
    QPointer<kit::Label> titleTextView;
    QPointer<kit::View> actionsContainerView;
    QPointer<kit::StackView> actionsStackView;
    QPointer<kit::Label> dateLabel;
    QPointer<kit::Label> bulletLabel;
    QPointer<kit::Label> listNameLabel;
    kit::LayoutConstraintPtr localNotificationIndicatorViewWidthConstraint;
    QPointer<kit::ImageView> localNotificationIndicatorView;
    QPointer<kit::ImageView> repeatIndicatorView;
    QPointer<kit::ImageView> notesIndicatorView;
    QPointer<kit::View> urlButtonContainerView;
    QPointer<kit::StackView> hoverStackView;
    QPointer<kit::View> hoverGradientView;
    QPointer<kit::Button> hoverCalendarButton;
    QPointer<kit::Button> hoverLocalNotificationButton;
    QPointer<kit::Button> hoverRepeatButton;
    QPointer<kit::Button> hoverNotesButton;
    QPointer<kit::Button> hoverFlagButton;
    QPointer<kit::Button> hoverDeleteButton;
    bool isHoveringEnabled = true;
    std::vector<QUrl> buttonUrls;

    void awakeFromNib() override;
    virtual void prepareForReuse();

    void setChecked(bool checked);
    void setTitle(const QString &title, bool isDone);
    void dimTitle();
    void setListName(const std::optional<QString> &name, const std::optional<QString> &color);
    void setDate(const std::optional<QString> &date, bool isChecked, bool isExpired, bool showOverdue);
    void setRepeatIndicator(bool show);
    void setNotesIndicator(bool show);
    void setNotificationIndicator(bool on);
    void layoutActions(const std::vector<CheckCellViewModel::ButtonUrl> &urls);
    void configureHoverButtons(bool isDone, bool isNotesExist);
    void setupHoverGradient();
    void setupHoverGesture();

    // The web links found in the title, in order (http, https and mailto only).
    const std::vector<QUrl> &titleLinks() const { return titleLinks_; }
    // A click on the title's link number `index`: opens it when it is one of the title's links.
    bool openTitleLink(int index);

    void checkAction();
    void calendarAction();
    void bellAction();
    void repeatAction();
    void notesAction();
    void flagAction();
    void deleteAction();
    void openUrl(int tag);
    void hovering(HoverState state);

    static void registerNib();

protected:
    void traitCollectionDidChange(const kit::TraitCollection &previous) override;
    bool event(QEvent *event) override;

private:
    void observeNotifications();
    kit::Button *makeUrlButton(int index, const QString &title);

    std::vector<QUrl> titleLinks_;
    bool hoverTracking_ = false;
    std::vector<foundation::NotificationCenter::Token> observers_;
};

struct CheckCellBinding {
    CheckCellViewModel viewModel;
    std::shared_ptr<CheckCellOwner> delegate;
    bool showHover = true;

    void bind(CheckCell &cell) const;
};
