/*
 * Appends operations in call order without merging: add("x", 1).add("x", 2) keeps two entries.
 * Returning *this is what allows the chain.
 */
#include "platform/analytics/Identify.h"

namespace analytics {

Identify &Identify::add(const QString &property, double amount)
{
    operations_.push_back({UserPropertyOperation::Kind::add, property, QVariant(amount)});
    return *this;
}

Identify &Identify::set(const QString &property, const QVariant &value)
{
    operations_.push_back({UserPropertyOperation::Kind::set, property, value});
    return *this;
}

}  // namespace analytics
