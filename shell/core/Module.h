#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A screen module, known by name. Two modules with the same name are the same key,
// whatever their deeplink patterns.
class Module {
public:
    explicit Module(QString name, std::optional<QStringList> deeplinks = std::nullopt, QStringList restrictedDeeplinks = {})
        : name(std::move(name)), deeplinks(std::move(deeplinks)), restrictedDeeplinks(std::move(restrictedDeeplinks))
    {
    }

    // The form the registration uses: the module's own name as its one pattern.
    static Module registered(const QString &name) { return Module(name, QStringList{name}); }

    QString name;
    std::optional<QStringList> deeplinks;   // absent on modules made only to address a screen
    QStringList restrictedDeeplinks;        // always empty

    friend bool operator==(const Module &a, const Module &b) { return a.name == b.name; }
    friend bool operator<(const Module &a, const Module &b) { return a.name < b.name; }
};
