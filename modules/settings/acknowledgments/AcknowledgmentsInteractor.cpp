/*
 * Puts together the fixed credits text and passes it to the presenter with a localized heading.
 * Only the heading goes through the string table.
 */
#include "modules/settings/acknowledgments/AcknowledgmentsInteractor.h"

#include "platform/foundation/Strings.h"

QString AcknowledgmentsInteractor::credits()
{
    static const char *const entries[] = {
        "Qt 6 \u2014 GNU Lesser General Public License v3",
        "SQLite \u2014 public domain",
        "ICU, International Components for Unicode \u2014 Unicode License v3",
        "libical \u2014 Mozilla Public License 2.0 or GNU Lesser General Public License v2.1",
        "QtKeychain \u2014 BSD 3-Clause License",
        "Feather icons \u2014 MIT License",
        "Lucide icons \u2014 ISC License",
        "Lato typeface \u2014 SIL Open Font License 1.1",
    };
    QStringList lines;
    // The entries are narrow strings holding a dash outside ASCII, so they are decoded as UTF-8.
    for (const char *entry : entries)
        lines << QString::fromUtf8(entry);
    // Joining puts the blank line between entries only: eight entries give seven gaps and nothing
    // after the last.
    return lines.join(QStringLiteral("\n\n"));
}

void AcknowledgmentsInteractor::loadData()
{
    presenter->presentData(foundation::localized(QStringLiteral("kSettingsThankTranslators")), credits());
}
