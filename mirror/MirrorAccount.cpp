#include "mirror/MirrorAccount.h"

#include "platform/foundation/UserDefaults.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

const QString suiteName = QStringLiteral("mirror");
const QString serviceName = QStringLiteral("Quillory");

template <typename Job>
void wait(Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

std::optional<MirrorAccount> MirrorAccount::load()
{
    const auto defaults = foundation::UserDefaults::suite(suiteName);
    const auto server = defaults->string(QStringLiteral("serverURL"));
    const auto user = defaults->string(QStringLiteral("userName"));
    if (!server || !user || server->isEmpty() || user->isEmpty())
        return std::nullopt;
    return MirrorAccount{QUrl(*server), *user};
}

void MirrorAccount::save() const
{
    const auto defaults = foundation::UserDefaults::suite(suiteName);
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
    QKeychain::ReadPasswordJob job(serviceName);
    job.setAutoDelete(false);
    job.setKey(account.credentialKey());
    wait(job);
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainCredentials::store(const MirrorAccount &account, const QString &password, QString *error)
{
    QKeychain::WritePasswordJob job(serviceName);
    job.setAutoDelete(false);
    job.setKey(account.credentialKey());
    job.setTextData(password);
    // Never fall back to a plain file: no secret service, no stored password.
    job.setInsecureFallback(false);
    wait(job);
    if (job.error() != QKeychain::NoError) {
        if (error)
            *error = job.errorString();
        return false;
    }
    return true;
}

void KeychainCredentials::forget(const MirrorAccount &account)
{
    QKeychain::DeletePasswordJob job(serviceName);
    job.setAutoDelete(false);
    job.setKey(account.credentialKey());
    wait(job);
}
