/*
 * Keeps the server and user name in a settings suite and the password in the desktop's secret
 * service. The two are tied only by credentialKey(), so a password is found again only for the
 * same user and server text.
 */
#include "mirror/MirrorAccount.h"

#include "platform/foundation/UserDefaults.h"

#include "mirror/NetworkPart.h"

namespace {

const QString suiteName = QStringLiteral("mirror");
// Part of the lookup for stored passwords; changing it would leave existing ones unfound.
const QString serviceName = QStringLiteral("Quillory");

}  // namespace

std::optional<MirrorAccount> MirrorAccount::load()
{
    const auto defaults = foundation::UserDefaults::suite(suiteName);
    const auto server = defaults->string(QStringLiteral("serverURL"));
    const auto user = defaults->string(QStringLiteral("userName"));
    // An empty value counts as missing, so half an account is never returned.
    if (!server || !user || server->isEmpty() || user->isEmpty())
        return std::nullopt;
    return MirrorAccount{QUrl(*server), *user};
}

void MirrorAccount::save() const
{
    const auto defaults = foundation::UserDefaults::suite(suiteName);
    // Any login part inside the URL is stripped, so it does not reach the settings.
    defaults->set(QStringLiteral("serverURL"), server.toString(QUrl::RemoveUserInfo));
    defaults->set(QStringLiteral("userName"), user);
}

void MirrorAccount::forget()
{
    const auto defaults = foundation::UserDefaults::suite(suiteName);
    defaults->removeObject(QStringLiteral("serverURL"));
    defaults->removeObject(QStringLiteral("userName"));
}

std::optional<QString> KeychainCredentials::password(const MirrorAccount &account)
{
    const auto secrets = networkpart::makeSecretStore();
    // An unavailable secret service looks the same to the caller as a password that was never
    // stored.
    return secrets ? secrets->read(serviceName, account.credentialKey()) : std::nullopt;
}

bool KeychainCredentials::store(const MirrorAccount &account, const QString &password, QString *error)
{
    QString why;
    const auto secrets = networkpart::makeSecretStore(&why);
    if (!secrets) {
        if (error)
            *error = QStringLiteral("the secret service's library could not be opened (%1)").arg(why);
        return false;
    }
    // Never fall back to a plain file: no secret service, no stored password.
    return secrets->write(serviceName, account.credentialKey(), password, error);
}

void KeychainCredentials::forget(const MirrorAccount &account)
{
    if (const auto secrets = networkpart::makeSecretStore())
        secrets->remove(serviceName, account.credentialKey());
}
