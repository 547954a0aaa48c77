#pragma once

#include "ListStoreTest.h"
#include "modules/calendar/calendar/CalendarViewController.h"
#include "platform/kit/application/WindowScene.h"
#include "platform/review/ReviewRequestRecorder.h"
#include "shell/core/tracking/IAdjustTrackingService.h"
#include "support/ShownWindow.h"

#include <QVariantMap>

#include <memory>

class CheckCell;
class DateCell;

namespace calendartest {

// Product events with their properties, in order.
class RecordingProductSink final : public IAmplitudeTrackingService {
public:
    explicit RecordingProductSink(std::shared_ptr<moduletest::EventJournal> journal) : journal_(std::move(journal)) {}
    void logEvent(const QString &name, const std::optional<QVariantMap> &properties) override
    {
        journal_->add(QStringLiteral("product ") + name);
        last[name] = properties.value_or(QVariantMap());
    }
    void incrementCompletedTasksCount() override {}
    void incrementCreatedTasksCount() override {}
    void incrementCreatedListsCount() override {}
    void setCohortDate() override {}
    std::map<QString, QVariantMap> last;

private:
    std::shared_ptr<moduletest::EventJournal> journal_;
};

class NoAdjust final : public IAdjustTrackingService {
public:
    void setDeviceToken(const QByteArray &) override {}
    void trackEvent(const QString &) override {}
    void setEnabled(bool) override {}
};

// The calendar screen built by its assembly on the real store, shown in a window.
class CalendarScreenTest : public moduletest::ListStoreTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds and shows the screen (optionally opened by a host that presents it).
    void open();
    MonthGridView &grid() const { return *screen->calendarView; }
    DateCell *dayCell(foundation::Date day) const;
    void clickDay(foundation::Date day);
    void click(QWidget *widget);
    // Section titles and row titles of the table as shown.
    QStringList sectionTitles() const;
    QStringList rowTitles() const;
    CheckCell *row(const QString &title) const;
    QString title() const;
    // Grabs the window to <test output>/<name>-light.png and -dark.png.
    void snapshot(const QString &name);

    std::shared_ptr<RecordingProductSink> product = std::make_shared<RecordingProductSink>(journal);
    std::shared_ptr<review::ReviewRequestRecorder> reviews = std::make_shared<review::ReviewRequestRecorder>();
    std::shared_ptr<CalendarViewController> screen;
    testsupport::ShownWindow window;
    std::shared_ptr<kit::WindowScene> scene;
};

}  // namespace calendartest
