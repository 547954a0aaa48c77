/*
 * Answers whether the desktop can open a URL scheme. The scheme must pass the syntax check, is
 * lowercased, and then goes to the injected query if one is set, otherwise to an xdg-mime child
 * process. Answers are not cached, so each desktop lookup blocks its caller until the process ends
 * or times out.
 */
#include "platform/mail/URLSchemeHandlers.h"

#include <QProcess>
#include <QRegularExpression>

namespace mail {

URLSchemeHandlers &URLSchemeHandlers::shared()
{
    static URLSchemeHandlers handlers;
    return handlers;
}

bool URLSchemeHandlers::isValidScheme(const QString &scheme)
{
    static const QRegularExpression syntax(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    return syntax.match(scheme).hasMatch();
}

bool URLSchemeHandlers::hasHandler(const QString &scheme) const
{
    if (!isValidScheme(scheme))
        return false;
    const QString lower = scheme.toLower();
    return query_ ? query_(lower) : askDesktop(lower);
}

bool URLSchemeHandlers::canOpenURL(const QUrl &url) const
{
    return url.isValid() && hasHandler(url.scheme());
}

bool URLSchemeHandlers::askDesktop(const QString &scheme)
{
    // The scheme is checked above and goes as one argument; no shell is involved.
    QProcess process;
    process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                               QStringLiteral("x-scheme-handler/") + scheme});
    // Also false when the program could not be started, which therefore counts as no handler.
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(500);
        return false;
    }
    // A clean exit is not enough: blank output means no default program.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
           && !process.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace mail
