#pragma once

#include <QString>
#include <QStringList>

// An icon pack: the localisation key of its title and its icon names, in display order.
class IPack {
public:
    virtual ~IPack() = default;
    virtual QString name() const = 0;
    virtual QStringList icons() const = 0;
};
