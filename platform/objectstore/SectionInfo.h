#pragma once

#include "platform/objectstore/Object.h"

#include <QString>

#include <vector>

namespace objectstore {

// One section of a fetched-results controller.
struct SectionInfo {
    QString name;  // the section key's text ("" for nil; Booleans "0" and "1")
    int numberOfObjects = 0;
    std::vector<ObjectPtr> objects;
};

}  // namespace objectstore
