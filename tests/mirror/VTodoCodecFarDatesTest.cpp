#include "mirror/VTodoCodec.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

// libical reads years far past what the store holds (microseconds since 1970 in 64 bits):
// such a date is refused, the task keeps none, and the server's text stays as it was.
TEST(VTodoCodecFarDates, AreRefusedAndTheServerTextStays)
{
    struct Case {
        const char *what;
        const char *lines;
    };
    const Case cases[] = {
        {"due", "DUE:10035354\r\n"},
        {"start", "DTSTART:10035354T130000Z\r\n"},
        {"completed", "STATUS:COMPLETED\r\nCOMPLETED:10035354T130000Z\r\n"},
        {"created", "CREATED:10035354T130000Z\r\n"},
        {"alarm", "DUE:20260329T073000Z\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;VALUE=DATE-TIME:10135050T070000Z\r\n"
                  "END:VALARM\r\n"},
    };
    const VTodoCodec codec(QStringLiteral("UTC"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString ics = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VTODO\r\nUID:far\r\n"
                                           "SUMMARY:Far\r\n%1END:VTODO\r\nEND:VCALENDAR\r\n")
                                .arg(QString::fromLatin1(c.lines));
        const auto record = codec.decode(ics);
        ASSERT_TRUE(record);
        if (QByteArray(c.what) == "due" || QByteArray(c.what) == "start")
            EXPECT_FALSE(record->reminderDate);
        if (QByteArray(c.what) == "completed") {
            EXPECT_TRUE(record->isDone);
            EXPECT_FALSE(record->completedDate);
        }
        if (QByteArray(c.what) == "alarm")
            EXPECT_FALSE(record->localNotificationDate);
        // Sent back unchanged, the far value is the server's to keep.
        const QString back = codec.encode(*record, ics);
        const QString farLine = QString::fromLatin1(c.lines).split(QStringLiteral("\r\n")).filter(QStringLiteral(":10")).value(0);
        ASSERT_FALSE(farLine.isEmpty());
        const QString name = farLine.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(';'), 0, 0);
        const QString value = farLine.section(QLatin1Char(':'), 1);
        const QStringList written = back.split(QStringLiteral("\r\n")).filter(QRegularExpression(QStringLiteral("^") + name + QStringLiteral("[:;]")));
        ASSERT_EQ(written.size(), 1) << back.toStdString();
        EXPECT_TRUE(written[0].endsWith(QLatin1Char(':') + value)) << back.toStdString();
    }
}

// Far years libical takes for valid, and the store holds, still go through.
TEST(VTodoCodecFarDates, YearsInsideTheRangeAreRead)
{
    const VTodoCodec codec(QStringLiteral("UTC"));
    const auto record = codec.decode(QStringLiteral("BEGIN:VTODO\r\nUID:0\r\nDUE:30000101T000000Z\r\nEND:VTODO\r\n"));
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->reminderDate);
    EXPECT_EQ(record->reminderDate->toIsoString(), QStringLiteral("3000-01-01T00:00:00.000000Z"));
}
