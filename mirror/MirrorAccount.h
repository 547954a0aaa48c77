#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The account the store is mirrored to: the server and the user name, kept in the "mirror"
// settings suite. The password is never here (see ICredentials).
struct MirrorAccount {
    QUrl server;
    QString user;

    // Nothing when no account is set up: the mirror is then off.
    static std::optional<MirrorAccount> load();
    void save() const;
    static void forget();

    // The key of the password in the desktop's secret service.
    QString credentialKey() const { return user + QLatin1Char('@') + server.toString(); }
};

// Where the password lives.
class ICredentials {
public:
    virtual ~ICredentials() = default;
    virtual std::optional<QString> password(const MirrorAccount &account) = 0;
    virtual bool store(const MirrorAccount &account, const QString &password, QString *error) = 0;
    virtual void forget(const MirrorAccount &account) = 0;
};

// The desktop's secret service (through QtKeychain, in the network library: NetworkPart.h). Blocking; call it off the window's
// thread or at start-up.
class KeychainCredentials : public ICredentials {
public:
    std::optional<QString> password(const MirrorAccount &account) override;
    bool store(const MirrorAccount &account, const QString &password, QString *error) override;
    void forget(const MirrorAccount &account) override;
};

// A password handed in directly (tests, and a password just typed).
class FixedCredentials : public ICredentials {
public:
    explicit FixedCredentials(QString password) : password_(std::move(password)) {}
    std::optional<QString> password(const MirrorAccount &) override { return password_; }
    bool store(const MirrorAccount &, const QString &password, QString *) override
    {
        password_ = password;
        return true;
    }
    void forget(const MirrorAccount &) override { password_.clear(); }

private:
    QString password_;
};
