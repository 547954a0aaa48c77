/*
 * Turns product analytics calls into lines of a shared journal, so tests can check their order
 * among the usage lines.
 */
#pragma once

#include "EventJournal.h"

#include "shell/core/tracking/IAmplitudeTrackingService.h"

#include <memory>
#include <optional>

namespace moduletest {

class JournalProductSink final : public IAmplitudeTrackingService {
public:
    explicit JournalProductSink(std::shared_ptr<EventJournal> journal) : journal_(std::move(journal)) {}
    // The parameters are dropped: an event named "A" becomes "product A", whatever its map holds.
    void logEvent(const QString &name, const std::optional<QVariantMap> &) override { journal_->add(QStringLiteral("product ") + name); }
    void incrementCompletedTasksCount() override { journal_->add(QStringLiteral("product +completed")); }
    void incrementCreatedTasksCount() override {}
    void incrementCreatedListsCount() override {}
    void setCohortDate() override {}

private:
    std::shared_ptr<EventJournal> journal_;
};

}  // namespace moduletest
