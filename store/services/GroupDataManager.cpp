#include "store/services/GroupDataManager.h"

GroupDataManager &GroupDataManager::shared()
{
    static GroupDataManager manager;
    return manager;
}

std::shared_ptr<foundation::UserDefaults> GroupDataManager::sharedDefaults() const
{
    // Looked up on each use: the suite registry keeps one instance per name.
    return foundation::UserDefaults::suite(QString::fromLatin1(suiteName));
}
