/*
 * Lays a hidden strip over the window's bottom edge and fills, sizes and shows it on request. The
 * strip is a child of the window but in no layout, so an event filter on the window calls place()
 * at each resize. Both widgets are held through QPointer, because Qt may delete them before this
 * object is done.
 */
#include "app/SyncNotice.h"

#include "platform/foundation/Strings.h"
#include "platform/kit/views/AccessibleView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

SyncNotice::SyncNotice(QWidget *window)
    : QObject(window)
    , window_(window)
{
    auto *strip = new QWidget(window);
    strip->setObjectName(QStringLiteral("syncNotice"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QStringLiteral("#syncNotice { background: #FFF4CE; border-top: 1px solid #E0C36A; }"
                                        "#syncNotice QLabel { color: #3A2F00; }"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(16, 8, 12, 8);
    text_ = new QLabel(strip);
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    layout->addWidget(text_, 1);
    button_ = new QPushButton(foundation::localized(QStringLiteral("kOK")), strip);
    layout->addWidget(button_, 0, Qt::AlignVCenter);
    QObject::connect(button_, &QPushButton::clicked, this, [this] { close(); });
    strip->hide();
    strip_ = strip;
    window->installEventFilter(this);
}

SyncNotice::~SyncNotice()
{
    if (window_)
        window_->removeEventFilter(this);
}

void SyncNotice::show(const QString &title, const QString &message)
{
    if (!strip_)
        return;
    // With both texts present the label reads "title: message"; an empty title leaves no stray
    // colon.
    text_->setText(title.isEmpty() ? message : title + QStringLiteral(": ") + message);
    strip_->setAccessibleName(title);
    strip_->setAccessibleDescription(message);
    // The height depends on the wrapped text, so the strip is placed only after the label has its
    // new text.
    place();
    strip_->raise();
    strip_->show();
    kit::AccessibleView::announce(strip_);
}

void SyncNotice::close()
{
    if (strip_)
        strip_->hide();
}

bool SyncNotice::isShowing() const { return strip_ && strip_->isVisible(); }

bool SyncNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Resize)
        place();
    // The resize is only observed; returning true would keep it from the window.
    return false;
}

void SyncNotice::place()
{
    if (!strip_ || !window_)
        return;
    const int width = window_->width();
    // A narrower window wraps the text onto more lines, so height follows width; without a
    // positive answer the size hint serves.
    const int height =
        strip_->layout()->heightForWidth(width) > 0 ? strip_->layout()->heightForWidth(width) : strip_->sizeHint().height();
    strip_->setGeometry(0, window_->height() - height, width, height);
}
