#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/View.h"
#include "ui/accessibility/Accessible.h"
#include "store/model/HomeCellViewModel.h"

#include <QPointer>

// The header of the Inbox, Today and list screens: the list's icon in its colour, its name
// and its task count.
class ListHeaderView : public kit::View, public Accessible {
    Q_OBJECT
public:
    explicit ListHeaderView(QWidget *parent = nullptr) : kit::View(parent) {}

    // Strong: the screens read its constant while their table scrolls.
    kit::LayoutConstraintPtr topContainerConstraint;
    QPointer<kit::ImageView> imageView;
    QPointer<kit::Label> tasksLabel;
    QPointer<kit::Label> titleLabel;

    void awakeFromNib() override;
    AccessibleMirror accessibleMirror() const override
    {
        return {"ListHeaderView", {{"imageView", imageView}, {"tasksLabel", tasksLabel}, {"titleLabel", titleLabel}}};
    }
    void configure(const HomeCellViewModel &viewModel);

    static void registerNib();
    // The face of its title.
    static kit::Font titleFont();
};
