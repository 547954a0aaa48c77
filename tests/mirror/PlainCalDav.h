#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

// A second CalDAV client for the tests, independent of the program's: plain HTTP requests
// with hand-written XML and iCalendar text, read back with plain text matching. It stands for
// the other apps a user has on the same account.
class PlainCalDav {
public:
    struct Reply {
        int status = 0;
        QByteArray body;
    };

    PlainCalDav(QUrl server, QString user, QString password);

    Reply send(const QByteArray &method, const QString &path, const QByteArray &body = {},
               const QList<QPair<QByteArray, QByteArray>> &headers = {});

    // A calendar for to-dos with only a display name.
    int makeCalendar(const QString &path, const QString &displayName);
    int put(const QString &path, const QString &ics);
    QString get(const QString &path);
    int remove(const QString &path);
    // The hrefs of a collection's members (not the collection itself).
    QStringList members(const QString &collectionPath);
    // Every (href, display name) of the calendars under `home`.
    QList<QPair<QString, QString>> calendars(const QString &home);

    // The first content line of `property` in the text's to-do (unfolded), e.g. "DUE;TZID=…:2026…"; empty if none.
    static QString line(const QString &ics, const QString &property);
    // The part after the first unquoted colon: the value.
    static QString value(const QString &contentLine);
    // The part between the name and the colon: ";TZID=…", ";VALUE=DATE", or empty.
    static QString parameters(const QString &contentLine);

private:
    QUrl server_;
    QByteArray authorization_;
};
