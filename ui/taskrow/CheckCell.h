#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/GestureRecognizer.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/views/View.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/taskrow/CheckCellHoverDelegate.h"
#include "ui/taskrow/CheckCellViewModel.h"
#include "ui/taskrow/TitleTextView.h"

#include <QPointer>
#include <QUrl>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

// The task row: the table cell (nib "CheckCell") every screen with tasks lists them in, with its
// binding. A check button, the title (plain text; web links clickable), a line of date, list
// name and indicators, optional link buttons, and on the tablet idiom a strip of six actions
// shown while the pointer is over the row. Rows built ahead at start: TaskRowWarmUp.
class CheckCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit CheckCell(QWidget *parent = nullptr);
    ~CheckCell() override;

    std::weak_ptr<CheckCellOwner> delegate;
    QPointer<kit::StackView> contentStackView;
    QPointer<kit::Button> checkButton;
    kit::LayoutConstraintPtr checkTopConstraint;
    QPointer<TitleTextView> titleTextView;
    QPointer<kit::View> actionsContainerView;
    // Made when a task first shows them: the date line's labels with a date or a list's name,
    // each indicator with its reminder, repeat or note, the box of link buttons with a link
    // (most rows show no indicator and no link). Asked for here, they are made, hidden.
    kit::StackView *actionsStackView();
    kit::Label *dateLabel();
    kit::Label *bulletLabel();
    kit::Label *listNameLabel();
    kit::ImageView *localNotificationIndicatorView();
    kit::ImageView *repeatIndicatorView();
    kit::ImageView *notesIndicatorView();
    kit::View *urlButtonContainerView();
    // The strip and its buttons: null until makeHoverStrip() (most rows are never hovered).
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
    // Tints the check by the priority, which the row also says in words.
    void setPriority(PriorityType priority);
    void setTitle(const QString &title, bool isDone);
    void dimTitle();
    // The list's name, lower case, in the list's colour (in the secondary label colour without one).
    struct ListLabel {
        std::optional<QString> name{};
        std::optional<QString> color{};
        bool shown = false;
        // The bullet between the date and the list's name.
        bool withBullet = false;
    };
    void setListName(const ListLabel &list);
    void setDate(const std::optional<QString> &date, bool isChecked, bool isExpired, bool showOverdue);
    void setRepeatIndicator(bool show);
    void setNotesIndicator(bool show);
    void setNotificationIndicator(bool on);
    void layoutActions(const std::vector<CheckCellViewModel::ButtonUrl> &urls);
    void configureHoverButtons(bool isDone, bool isNotesExist);
    // The tints of the strip's calendar, bell, repeat, notes and flag buttons.
    void setHoverTints(const std::array<kit::Color, 5> &tints);
    // Builds the strip with the row's wanted buttons, tints and bell; nothing once built.
    void makeHoverStrip();
    // Whether the row offers the strip's actions (the strip on hover, the menu by keyboard).
    bool offersRowActions() const { return offersRowActions_; }
    void setOffersRowActions(bool offers) { offersRowActions_ = offers; }
    // The strip's actions the task wants, as a menu at the row (the menu key, Shift+F10), or at
    // `at` in the row (a right click).
    QMenu *showActionsMenu(std::optional<QPoint> at = std::nullopt);
    // Shows the strip with as many of its buttons as fit beside the date line and the start of
    // the title (the first buttons give way on a narrow row; flag and delete always show).
    void showHoverStrip();
    void hideHoverStrip();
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
    void hovering(kit::GestureRecognizer::State state, bool pointerMoved = true);

    static void registerNib();
    // The title's face, and that of the date line and the list name.
    static kit::Font titleFont();
    static kit::Font smallFont();
    // Does to a spare row what its first showing would (rows built ahead: TaskRowWarmUp).
    void readyAsShown();

    // The title's leading part the strip never covers.
    static constexpr int hoverTitleRoom = 200;

protected:
    void traitCollectionDidChange(const kit::TraitCollection &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class Indicator { bell, repeat, notes };
    void makeDateLine();
    kit::ImageView *makeIndicator(Indicator which);
    void makeUrlButtonContainer();
    void observeNotifications();
    // The row in words: title, due date, list, done or not, then reminder, repeat, priority, note.
    QString spokenName() const;
    void clearUrlButtons();
    std::array<kit::Button *, 6> hoverButtons() const;
    void applyHoverState();
    kit::Button *makeUrlButton(int index, const QString &title);

    QPointer<kit::StackView> actionsStackView_;
    QPointer<kit::Label> dateLabel_;
    QPointer<kit::Label> bulletLabel_;
    QPointer<kit::Label> listNameLabel_;
    QPointer<kit::ImageView> localNotificationIndicatorView_;
    QPointer<kit::ImageView> repeatIndicatorView_;
    QPointer<kit::ImageView> notesIndicatorView_;
    QPointer<kit::View> urlButtonContainerView_;
    std::vector<foundation::NotificationCenter::Token> observers_;
    // The strip's buttons the task wants (calendar … delete), before any give way.
    std::array<bool, 6> hoverWanted_{true, true, true, true, true, true};
    std::array<kit::Color, 5> hoverTints_{kit::Color::systemGray(), kit::Color::systemGray(), kit::Color::systemGray(),
                                          kit::Color::systemGray(), kit::Color::systemGray()};
    bool notificationOn_ = false;
    bool watchingPointer_ = false;
    bool offersRowActions_ = false;
    PriorityType priority_ = PriorityType::none;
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
