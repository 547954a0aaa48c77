/*
 * Turns the callbacks of a results controller into a flat list of strings, so a test can compare a
 * whole batch of changes, order included, with an expected list. The optional hooks let a test run
 * its own code in the middle of a batch or at its end.
 */
#pragma once

#include "platform/objectstore/FetchedResultsController.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace objectstore::testing {

// Writes each callback as one line: "will", "section+ 1 name", "insert [0,2] title", "did".
class RecordingDelegate : public FetchedResultsControllerDelegate {
public:
    // Grows across batches until the test clears it.
    QStringList lines;
    std::function<void()> onDidChange;
    // Runs after each object's line is added, so still before the batch's "did".
    std::function<void()> onObjectChange;

    static QString path(const std::optional<IndexPath> &p)
    {
        return p ? QStringLiteral("[%1,%2]").arg(p->section).arg(p->row) : QStringLiteral("-");
    }

    void controllerWillChangeContent(FetchedResultsController &) override { lines << QStringLiteral("will"); }
    void controllerDidChangeSection(FetchedResultsController &, const SectionInfo &s, int index,
                                    FetchedResultsChangeType type) override
    {
        // The name goes in last, so a % mark inside it is not taken for a place to fill.
        lines << QStringLiteral("section%1 %2 %3")
                     .arg(type == FetchedResultsChangeType::insert ? QStringLiteral("+") : QStringLiteral("-"))
                     .arg(index)
                     .arg(s.name);
    }
    void controllerDidChangeObject(FetchedResultsController &, const ObjectPtr &o, std::optional<IndexPath> at,
                                   FetchedResultsChangeType type, std::optional<IndexPath> to) override
    {
        // Read at the time of the callback, for deletions too. Inserts show the new path,
        // deletions and updates the old one, and moves both.
        const QString title = o->value(QStringLiteral("title")).toString();
        switch (type) {
        case FetchedResultsChangeType::insert: lines << QStringLiteral("insert %1 %2").arg(path(to), title); break;
        case FetchedResultsChangeType::deletion: lines << QStringLiteral("delete %1 %2").arg(path(at), title); break;
        case FetchedResultsChangeType::move: lines << QStringLiteral("move %1>%2 %3").arg(path(at), path(to), title); break;
        case FetchedResultsChangeType::update: lines << QStringLiteral("update %1 %2").arg(path(at), title); break;
        }
        if (onObjectChange)
            onObjectChange();
    }
    void controllerDidChangeContent(FetchedResultsController &) override
    {
        lines << QStringLiteral("did");
        if (onDidChange)
            onDidChange();
    }
};

}  // namespace objectstore::testing
