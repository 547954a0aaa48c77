#pragma once

#include "AtspiProbe.h"
#include "ScreenTour.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace screentour {

// The tour of the screens with a screen-reader stand-in in a process of its own: every
// question and every event goes over the AT-SPI bus to it and back.
class AtspiTour : public ScreenTour {
protected:
    void SetUp() override
    {
        if (const auto reason = AtspiProbe::unavailable())
            GTEST_SKIP() << reason->toStdString();
        ScreenTour::SetUp();
        QString error;
        ASSERT_TRUE(probe_.start(&error)) << error.toStdString();
    }

    void activate()
    {
        window()->activateWindow();
        QApplication::setActiveWindow(window());
        QCoreApplication::processEvents();
    }

    // A key as the user types it. While a screen reader listens, Qt's bridge holds every key
    // back until the accessibility registry has offered it to the reader's key listeners, and
    // only then hands it to the widget: the press is over once the key's release arrived there.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        KeyArrival arrival(target, key);
        QTest::keyClick(target, key, modifiers);
        ASSERT_TRUE(arrival.wait(15)) << "the key never reached " << describe(target).toStdString();
        settleAll();
    }

    // Sees a key's release reach its widget, however it got there.
    class KeyArrival : public QObject {
    public:
        KeyArrival(QWidget *target, Qt::Key key)
            : target_(target)
            , key_(key)
        {
            target->installEventFilter(this);
        }

        bool wait(double seconds)
        {
            QDeadlineTimer deadline(qint64(seconds * 1000));
            while (!arrived_ && target_ && !deadline.hasExpired()) {
                QEventLoop loop;
                loop_ = &loop;
                QTimer::singleShot(std::max<qint64>(1, std::min<qint64>(100, deadline.remainingTime())), &loop,
                                   &QEventLoop::quit);
                loop.exec();
                loop_ = nullptr;
            }
            return arrived_ || !target_;
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == target_ && event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == key_) {
                arrived_ = true;
                if (loop_)
                    loop_->quit();
            }
            return false;
        }

    private:
        QPointer<QWidget> target_;
        Qt::Key key_;
        bool arrived_ = false;
        QEventLoop *loop_ = nullptr;
    };

    static Stop stopNamed(const QString &module)
    {
        for (const Stop &stop : stops())
            if (stop.module == module && stop.idiom == kit::UserInterfaceIdiom::pad)
                return stop;
        return Stop{};
    }

    // The widget of a list that takes the keyboard (its scroll area).
    static QWidget *keyboardOf(QWidget *list)
    {
        for (QWidget *inner : list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (inner->focusPolicy() & Qt::TabFocus)
                return inner;
        return list;
    }

    AtspiProbe probe_;
};

}  // namespace screentour
