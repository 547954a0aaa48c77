/*
 * Runs QtKeychain's asynchronous jobs as blocking calls. Each method builds its job on the stack,
 * sets the key and lets wait run it to the end before the outcome is used.
 */
#include "mirror/part/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

// The nested loop still serves timers and sockets but holds back user input, so no click can start
// another action while the job is pending.
template <typename Job>
void wait(Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

std::optional<QString> KeychainSecretStore::read(const QString &service, const QString &key)
{
    QKeychain::ReadPasswordJob job(service);
    // QtKeychain jobs delete themselves when finished by default, which must not happen to an
    // object on the stack.
    job.setAutoDelete(false);
    job.setKey(key);
    wait(job);
    // A missing entry counts as an error too, so the caller cannot tell it from a failed lookup.
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainSecretStore::write(const QString &service, const QString &key, const QString &secret, QString *error)
{
    QKeychain::WritePasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(secret);
    // Without a secure store the job fails instead of keeping the secret as plain text.
    job.setInsecureFallback(false);
    wait(job);
    if (job.error() != QKeychain::NoError) {
        if (error)
            *error = job.errorString();
        return false;
    }
    return true;
}

void KeychainSecretStore::remove(const QString &service, const QString &key)
{
    QKeychain::DeletePasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(key);
    wait(job);
}
