/*
 * Keeps one small dictionary in the user defaults and translates such an entry back into a screen.
 * Saving writes a module name and perhaps a list id under a single key; userStateSettings() checks
 * the types and values and yields nothing when a needed part does not fit.
 */
#include "shell/core/StateRestorationService.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"

namespace {
const QString moduleKey = QStringLiteral("module");
const QString listIdKey = QStringLiteral("listId");

// The exact type is checked because QVariant::toString would also turn a number into text.
bool isString(const QVariant &v) { return v.typeId() == QMetaType::QString; }

// Only the canonical 36-character form names a list.
std::optional<QUuid> canonicalUuid(const QString &text)
{
    // A braced UUID has 38 characters and is turned away here, before parsing.
    if (text.size() != 36)
        return std::nullopt;
    return foundation::parseUuid(text);
}
}  // namespace

const QString &StateRestorationService::defaultsKey()
{
    static const QString key = QStringLiteral("restoration");
    return key;
}

std::optional<QVariantMap> StateRestorationService::restorationState() const
{
    return foundation::UserDefaults::standard().dictionary(defaultsKey());
}

void StateRestorationService::saveRestorationState(const QString &moduleName, const std::optional<QUuid> &listId)
{
    // The entry is built anew, so saving without a list id carries over no id from an earlier
    // list.
    QVariantMap entry{{moduleKey, moduleName}};
    if (listId)
        entry.insert(listIdKey, foundation::uuidString(*listId));
    foundation::UserDefaults::standard().set(defaultsKey(), entry);
}

void StateRestorationService::clearRestorationState() { foundation::UserDefaults::standard().removeObject(defaultsKey()); }

std::optional<UserStateSettings> StateRestorationService::userStateSettings(const std::optional<QVariantMap> &entry)
{
    if (!entry)
        return std::nullopt;
    const QVariant module = entry->value(moduleKey);
    if (!isString(module))
        return std::nullopt;
    const QString name = module.toString();
    if (name == QStringLiteral("todayList"))
        return UserStateSettings{std::nullopt, ListSettingsType::today};
    // Only this name needs an id; a missing, non-string or malformed one voids the whole entry
    // rather than falling back to another list.
    if (name == QStringLiteral("list")) {
        const QVariant listId = entry->value(listIdKey);
        if (!isString(listId))
            return std::nullopt;
        const auto uuid = canonicalUuid(listId.toString());
        if (!uuid)
            return std::nullopt;
        return UserStateSettings{*uuid, ListSettingsType::plain};
    }
    if (name == QStringLiteral("inboxList"))
        return UserStateSettings{std::nullopt, ListSettingsType::inbox};
    return std::nullopt;
}
