#pragma once

#include "mirror/NetworkPart.h"

// The desktop's secret service through QtKeychain, inside the network library.
class KeychainSecretStore : public SecretStore {
public:
    std::optional<QString> read(const QString &service, const QString &key) override;
    bool write(const QString &service, const QString &key, const QString &secret, QString *error) override;
    void remove(const QString &service, const QString &key) override;
};
