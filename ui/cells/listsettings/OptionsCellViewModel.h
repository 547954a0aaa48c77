#pragma once

#include <QString>

struct OptionsCellViewModel {
    QString title;
    QString options;  // the current choice, already in words
};
