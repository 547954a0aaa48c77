/*
 * Builds the home cell and the console text of a settings record. The record has neither a name
 * nor tasks, so the cell's title and count text come from the caller.
 */
#include "store/model/ListSettings.h"

#include "store/model/LogText.h"

#include <QStringList>

HomeCellViewModel ListSettings::homeCellViewModel(const CellTexts &texts) const
{
    return HomeCellViewModel{color(), icon(), texts.title, texts.tasksTitle};
}

QString ListSettings::logDescription() const
{
    using LogText::line;
    using LogText::text;
    // listSettingsType() and sort() are cast because a qint16 fits the bool and qint64 overloads
    // of text() equally well.
    const QStringList lines{
        QStringLiteral("ListSettings:"),
        line("color", text(color())),
        line("createdDate", text(createdDate())),
        line("icon", text(icon())),
        line("isHideCompletedTasks", text(isHideCompletedTasks())),
        line("listSettingsId", text(listSettingsId())),
        line("listSettingsType", text(qint64(listSettingsType()))),
        line("showOverdueTasks", text(showOverdueTasks())),
        line("sort", text(qint64(sort()))),
        line("sortAscending", text(sortAscending())),
    };
    return lines.join(QLatin1Char('\n'));
}
