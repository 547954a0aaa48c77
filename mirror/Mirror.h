#pragma once

#include "mirror/MirrorAccount.h"
#include "mirror/SyncEngine.h"

#include <QString>

#include <functional>
#include <memory>

class CoreDataService;
class QThread;

// Keeps the store mirrored to the account in the background: a pass at start, a pass a little
// after local saves (they come in bursts), and one every few minutes. Passes run on a thread
// of their own, never on the window's. A problem is reported once until a pass succeeds again.
// A save asks the server for nothing unless it left something to send: the mirror's own saves
// of what it received make no pass of their own.
class Mirror {
public:
    struct Options {
        QString statePath;             // the mirror's own database
        QString timeZoneId;            // the user's zone, for due dates
        double debounceSeconds = 2;    // after a local save
        double periodSeconds = 300;    // between passes when nothing happens
        SyncEngine::ColorResolver colors;
        // Called on the mirror's thread before each request goes out (tests, the benchmark).
        std::function<void(const QByteArray &method)> beforeRequest;
    };
    using ProblemHandler = std::function<void(const QString &message)>;

    Mirror(std::shared_ptr<CoreDataService> store, MirrorAccount account, std::shared_ptr<ICredentials> credentials,
           Options options);
    ~Mirror();

    void start();
    // A pass soon (debounced on the clock).
    void requestSync();
    // Runs one pass on the mirror's thread and waits for it (tests, the command line).
    SyncEngine::Outcome syncNow();

    // Called on the main queue with a user-facing message.
    void setProblemHandler(ProblemHandler handler) { problemHandler_ = std::move(handler); }
    // Called on the main queue when a pass succeeds after one that reported a problem.
    void setRecoveredHandler(std::function<void()> handler) { recoveredHandler_ = std::move(handler); }

    // Passes finished so far (tests watch it).
    int passesFinished() const { return passesFinished_; }
    // Saves that left nothing to send, so asked nothing of the server.
    int passesSkipped() const { return passesSkipped_; }

    // The words a user is told for a failure.
    static QString messageFor(const MirrorAccount &account, const DavResponse &failure);

private:
    struct Worker;
    void runPassAsync(bool onlyIfChanged = false);
    void finished(const SyncEngine::Outcome &outcome);

    std::shared_ptr<CoreDataService> store_;
    MirrorAccount account_;
    std::shared_ptr<ICredentials> credentials_;
    Options options_;
    ProblemHandler problemHandler_;
    std::function<void()> recoveredHandler_;
    std::unique_ptr<QThread> thread_;
    Worker *worker_ = nullptr;
    std::shared_ptr<void> observer_;
    std::shared_ptr<bool> alive_;
    bool running_ = false;
    bool again_ = false;
    bool againOnlyIfChanged_ = true;
    bool runningOnlyIfChanged_ = false;
    bool scheduled_ = false;
    int periodGeneration_ = 0;
    int passesFinished_ = 0;  // only the latest period timer runs a pass
    int passesSkipped_ = 0;
    QString lastProblem_;
};
