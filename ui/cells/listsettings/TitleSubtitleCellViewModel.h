#pragma once

#include <QString>

struct TitleSubtitleCellViewModel {
    QString title;
    QString subtitle;     // empty hides the subtitle
    QString buttonTitle;  // empty hides the button
};
