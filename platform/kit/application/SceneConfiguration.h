#pragma once

#include <QString>

namespace kit {

inline const QString windowApplicationSessionRole = QStringLiteral("UIWindowSceneSessionRoleApplication");

// Which entry of the scene manifest a new scene is built from.
struct SceneConfiguration {
    QString name;
    QString role = windowApplicationSessionRole;
};

}  // namespace kit
