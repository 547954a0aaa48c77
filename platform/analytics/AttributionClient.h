#pragma once

#include <QString>

namespace analytics {

// Attribution: install and event attribution. The program hands it nothing today;
// whatever it is given goes to the local sink only.
class AttributionClient {
public:
    static AttributionClient &instance();

    void trackEvent(const QString &eventToken);
};

}  // namespace analytics
