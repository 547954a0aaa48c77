#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/StackView.h"
#include "platform/kit/TableViewCell.h"
#include "platform/kit/View.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/taskrow/CheckCellHoverDelegate.h"
#include "ui/taskrow/CheckCellViewModel.h"
#include "ui/taskrow/TitleTextView.h"

#include <QPointer>
#include <QUrl>

#include <memory>
#include <vector>

// The task row (a table cell, nib "CheckCell"): check button, title (plain text; web links clickable), a line of date, list
// name and indicators, optional link buttons, and on the tablet idiom a strip of six
// actions shown while the pointer is over the row.
class CheckCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit CheckCell(QWidget *parent = nullptr);

    std::weak_ptr<CheckCellOwner> delegate;
    QPointer<kit::StackView> contentStackView;
    QPointer<kit::Button> checkButton;
    QPointer<TitleTextView> titleTextView;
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
    AccessibleMirror accessibleMirror() const override;
    void prepareForReuse() override;
    double fittingHeight(double width) override;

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
    void removeHoverGesture();

    // The web links found in the title, in order (http, https and mailto only).
    std::vector<QUrl> titleLinks() const;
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
    void hovering(kit::GestureRecognizer::State state);

    static void registerNib();

protected:
    void traitCollectionDidChange(const kit::TraitCollection &previous) override;

private:
    void observeNotifications();
    void clearUrlButtons();
    kit::Button *makeUrlButton(int index, const QString &title);

    std::vector<foundation::NotificationCenter::Token> observers_;
};

// Fills a dequeued task row. The binding holds the owner; the row holds it weakly.
struct CheckCellBinding : ICellBinding<CheckCell> {
    CheckCellBinding(CheckCellViewModel viewModel, std::shared_ptr<CheckCellOwner> delegate, bool showHover = true)
        : viewModel(std::move(viewModel)), delegate(std::move(delegate)), showHover(showHover)
    {
    }

    CheckCellViewModel viewModel;
    std::shared_ptr<CheckCellOwner> delegate;
    bool showHover = true;

    void bind(CheckCell &cell) const override;
};
