/*
 * Turns usage analytics calls into lines of a shared journal, which keeps them in order with the
 * product ones.
 */
#pragma once

#include "EventJournal.h"

#include "shell/core/tracking/IFirebaseTrackingService.h"

#include <memory>
#include <optional>

namespace moduletest {

class JournalUsageSink final : public IFirebaseTrackingService {
public:
    explicit JournalUsageSink(std::shared_ptr<EventJournal> journal) : journal_(std::move(journal)) {}
    void configure() override {}
    void logScreenView(const QString &screenName, const std::optional<QString> &) override
    {
        // The extra word keeps a screen view apart from an event of the same name.
        journal_->add(QStringLiteral("usage screen ") + screenName);
    }
    void logEvent(const QString &name, const std::optional<QVariantMap> &) override { journal_->add(QStringLiteral("usage ") + name); }

private:
    std::shared_ptr<EventJournal> journal_;
};

}  // namespace moduletest
