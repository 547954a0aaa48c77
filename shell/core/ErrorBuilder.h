/*
 * An exception that keeps its message twice: as optional text for callers that print it, and as
 * UTF-8 bytes for what(). The static functions build the fixed wordings, some around a module
 * name, a nested message or a URL. Domain and code are the same for every instance, so only the
 * message tells two errors apart.
 */
#pragma once

#include <QString>
#include <QVariantMap>

#include <exception>
#include <optional>

// The shell's one recoverable error: a message, printed or dropped by the caller.
class ErrorBuilder : public std::exception {
public:
    ErrorBuilder() = default;
    // errorDescription is declared before utf8_ and so is initialized first. The bytes must be
    // taken from it, because message has been moved from by then.
    explicit ErrorBuilder(QString message) : errorDescription(std::move(message)), utf8_(errorDescription->toUtf8()) {}

    std::optional<QString> errorDescription;

    // The localized description is the stored message; an error without one has none.
    std::optional<QString> localizedDescription() const { return errorDescription; }
    std::optional<QString> failureReason() const { return std::nullopt; }
    std::optional<QString> recoverySuggestion() const { return std::nullopt; }
    std::optional<QString> helpAnchor() const { return std::nullopt; }
    QString domain() const { return QStringLiteral("Quillory.ErrorBuilder"); }
    int code() const { return 1; }
    QVariantMap userInfo() const { return {}; }

    // The pointer is good only while this object lives and its bytes stay unchanged; an error
    // without a message yields an empty string, not null.
    const char *what() const noexcept override { return utf8_.constData(); }

    // The messages in use.
    static ErrorBuilder multipleRegistration(const QString &moduleName)
    {
        return ErrorBuilder(QStringLiteral("Registering Assembly ") + moduleName + QStringLiteral(" multiple times not permitted"));
    }
    static ErrorBuilder assemblyNotFound(const QString &moduleName)
    {
        return ErrorBuilder(QStringLiteral("Assembly for module ") + moduleName + QStringLiteral(" not found"));
    }
    static ErrorBuilder cannotBuildViewController(const QString &moduleName, const QString &assemblyMessage)
    {
        return ErrorBuilder(QStringLiteral("Can not build view controller for module ") + moduleName + QStringLiteral(": ") + assemblyMessage);
    }
    static ErrorBuilder cannotBuildNavigationHandler(const QString &moduleName, const QString &assemblyMessage)
    {
        return ErrorBuilder(QStringLiteral("Can not build NavigationHandler for module ") + moduleName + QStringLiteral(": ") + assemblyMessage);
    }
    static ErrorBuilder navigationHandlerNotImplemented() { return ErrorBuilder(QStringLiteral("NavigationHandler not implemented")); }
    static ErrorBuilder incorrectHomeInput() { return ErrorBuilder(QStringLiteral("Incorrect module input type for HomeAssembly")); }
    // The URL is inserted as given; DeeplinkResolver passes it through printableUrl() first.
    static ErrorBuilder cannotResolveDeeplink(const QString &url) { return ErrorBuilder(QStringLiteral("Can't resolve deeplink: ") + url); }
    static ErrorBuilder cannotResolveModuleForDeeplink(const QString &url)
    {
        return ErrorBuilder(QStringLiteral("Can't resolve module for deeplink: ") + url);
    }

private:
    // Stored because what() returns a bare pointer, and a temporary made there would be gone
    // before the caller reads it.
    QByteArray utf8_;
};
