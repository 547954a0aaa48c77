#include "ui/views/UndoView.h"

#include "platform/foundation/Strings.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QPainter>

#include <algorithm>

void UndoView::awakeFromNib()
{
    kit::View::awakeFromNib();
    const kit::Font font = uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15,
                                            kit::TextStyle::footnote);
    cancelViewTitleLabel->setFont(font);
    cancelViewTitleLabel->setText(foundation::localized(QStringLiteral("kCompleted")));
    // Announced when it appears, as a reader speaks a desktop notification: its message and the
    // key that undoes, since the banner goes before a blind user could find its button.
    kit::AccessibleView::setRole(this, QAccessible::Notification);
    setAccessibleName(foundation::localized(QStringLiteral("kCompletedUndoHint")).arg(cancelViewTitleLabel->text()));
    cancelViewButton->titleLabel()->setFont(font);
    cancelViewButton->setTitleColor(kit::Color::systemRed());
    cancelViewButton->setTitleColor(kit::Color::systemRed().withAlphaComponent(0.5), kit::ControlStateFlag::highlighted);
    cancelViewButton->setTitle(foundation::localized(QStringLiteral("kUndo")));
}

void UndoView::drawContent(QPainter &painter)
{
    // The container's hairline lies under this banner's fill, which hides all of it but the
    // corners: stroke it again on top so the outline is whole.
    const kit::View *container = superview();
    if (!container || container->borderWidth() <= 0 || !container->borderColor() || container->size() != size())
        return;
    const double width = container->borderWidth();
    const double half = width / 2;
    const QRectF edge = QRectF(rect()).adjusted(half, half, -half, -half);
    const double radius = std::max(0.0, container->cornerRadius() - half);
    painter.setPen(QPen(container->borderColor()->resolved(traitCollection().userInterfaceStyle), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(edge, radius, radius);
}

void UndoView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("UndoView"), [] {
        auto *view = new UndoView;
        view->resize(320, 48);
        view->setBackgroundColor(kit::Color::secondarySystemBackground());
        view->setCornerRadius(10);
        view->setCornerCurve(kit::CornerCurve::continuous);
        auto *label = new kit::Label;
        auto *button = new kit::Button;
        auto *stack = new kit::StackView({label, button});
        stack->setSpacing(12);
        stack->setAlignment(kit::StackView::Alignment::center);
        view->addSubview(stack);
        niblayout::fill(stack, 8, 16, 8, 16);
        view->cancelViewTitleLabel = label;
        view->cancelViewButton = button;
        return view;
    });
}
