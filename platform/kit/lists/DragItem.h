#pragma once

#include <QPointF>
#include <QString>
#include <QVariant>

#include <vector>

namespace kit {

// What a drag carries: plain text for other places, and a value for the view it
// started in.
struct DragItem {
    QString text;
    QVariant localObject;
};

// One drag in progress, as the drag and drop delegates see it.
struct DragSession {
    std::vector<DragItem> items;
    bool isLocal = true;  // started in this program
    QPointF location;     // where the pointer is, in the content of the view it is over
    bool hasText() const
    {
        for (const auto &i : items) {
            if (!i.text.isEmpty())
                return true;
        }
        return false;
    }
};

}  // namespace kit
