#pragma once

#include "platform/analytics/EventRecord.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace analytics {

// A batch of user-property changes, sent at once with ProductAnalyticsClient::identify.
class Identify {
public:
    Identify &add(const QString &property, double amount);
    Identify &set(const QString &property, const QVariant &value);

    const std::vector<UserPropertyOperation> &operations() const { return operations_; }
    bool isEmpty() const { return operations_.empty(); }

private:
    std::vector<UserPropertyOperation> operations_;
};

}  // namespace analytics
