#pragma once

#include <QString>

// Something the store ran into that the user is to be told of (the scene shows it as an alert).
// The program keeps running in every case. A save that fails is one too, of the kind that
// says why (readOnly, diskFull, busy or writeFailed).
struct StoreProblem {
    enum class Kind {
        damagedFileKeptAside,  // the file was not a readable database: kept aside, a new one made
        readOnly,              // the folder or file cannot be written: tasks shown, saves fail
        diskFull,              // no room on the disk: tasks shown, saves fail until space is freed
        busy,                  // another program holds the file: an empty store for this run
        unusable,              // the file cannot be used at all: an empty store for this run
        damagedPages,          // parts of the file cannot be read: a repair is offered
        repaired,              // a repair ran: readable tasks copied to a new file, the old one kept
        writeFailed,           // a save could not write the file (an I/O error, say): the change is not kept
    };

    Kind kind = Kind::unusable;
    QString message;       // for the user, in full sentences
    QString keptCopyPath;  // where the damaged file was kept, when it was
    // The user may ask for the repair (CoreDataService::repairDamagedStoreAtNextStart).
    bool offersRepair = false;

    bool operator==(const StoreProblem &) const = default;
};
