#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A cloud sync problem, told in a strip along the bottom of the window rather than in an alert:
// it asks nothing of the user, so the window stays within reach of the mouse, Tab and the screen
// reader while it shows. It closes itself once a pass succeeds, or with its button.
class SyncNotice : public QObject {
public:
    explicit SyncNotice(QWidget *window);
    ~SyncNotice() override;

    void show(const QString &title, const QString &message);
    void close();
    bool isShowing() const;
    // The strip (tests, the screen reader's tree).
    QWidget *strip() const { return strip_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPointer<QWidget> window_;
    QPointer<QWidget> strip_;
    QLabel *text_ = nullptr;
    QPushButton *button_ = nullptr;
};
