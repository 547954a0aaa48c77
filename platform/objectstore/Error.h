#pragma once

#include <QString>
#include <QVariantMap>

namespace objectstore {

// A failure reported by the store: a domain and code, a readable description and details.
struct Error {
    QString domain = QStringLiteral("objectstore");
    int code = 0;
    QString description;
    QVariantMap userInfo;

    // The details as one line: "{key = value; key = value}" with the keys in order.
    QString userInfoDescription() const;
};

// Codes of the errors the store makes.
namespace ErrorCode {
constexpr int sqlite = 1;            // userInfo "sqliteCode", "sqliteMessage"
constexpr int validationMissingValue = 2;  // userInfo "entity", "key"
constexpr int validationDeny = 3;    // a delete refused by a deny rule
constexpr int injected = 4;          // the test seam
constexpr int invalidRequest = 5;
constexpr int missingDirectory = 6;
}  // namespace ErrorCode

}  // namespace objectstore
