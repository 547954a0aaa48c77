/*
 * Schedules sync passes from the main queue and runs them one at a time on a worker thread. A
 * save, a timer or start() leads to runPassAsync(), which queues Worker::pass() there; the outcome
 * comes back to finished() on the main queue, which reports it and arranges the next pass. The
 * scheduling flags have no lock, so they must be touched on the main queue only. Callbacks hold a
 * weak pointer to alive_ and do nothing once the mirror is gone.
 */
#include "mirror/Mirror.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/services/CoreDataService.h"

#include <QObject>
#include <QThread>

#include <future>

// Lives on the mirror's thread: the client, the state database and the engine are made and
// used there only.
struct Mirror::Worker : QObject {
    std::shared_ptr<CoreDataService> store;
    MirrorAccount account;
    std::shared_ptr<ICredentials> credentials;
    Options options;
    std::unique_ptr<MirrorState> state;
    std::unique_ptr<CalDavClient> client;
    std::unique_ptr<MirrorStore> mirrorStore;

    // Opens what it needs on first use and keeps it for later passes. Each early return leaves the
    // missing piece unset, so the next pass tries it again.
    SyncEngine::Outcome pass(bool onlyIfChanged = false)
    {
        SyncEngine::Outcome outcome;
        // Checked before the password is read, so a refused address never gets a client.
        if (!CalDavClient::isAllowedServer(account.server)) {
            outcome.ok = false;
            outcome.failure.failure = DavFailure::refused;
            outcome.failure.errorText = QStringLiteral("only https addresses are allowed (plain http only on this computer)");
            return outcome;
        }
        if (!state) {
            QString error;
            state = MirrorState::open(options.statePath, &error);
            if (!state) {
                outcome.ok = false;
                outcome.failure.failure = DavFailure::refused;
                outcome.failure.errorText = QStringLiteral("its records could not be opened (%1)").arg(error);
                return outcome;
            }
            // Another account's records say nothing about this one.
            if (state->meta(QStringLiteral("account")).value_or(account.credentialKey()) != account.credentialKey())
                state->clear();
            // A database without this entry is treated as matching in the test above, so a fresh
            // one is not cleared, only marked with its account.
            state->setMeta(QStringLiteral("account"), account.credentialKey());
        }
        if (!client) {
            // Read here and not in the constructor because a credentials lookup may block, and
            // this thread may wait.
            const auto password = credentials ? credentials->password(account) : std::nullopt;
            if (!password) {
                outcome.ok = false;
                outcome.failure.failure = DavFailure::unauthorized;
                outcome.failure.errorText = QStringLiteral("no password is stored for it");
                return outcome;
            }
            client = std::make_unique<CalDavClient>(account.server, account.user, *password);
            if (options.beforeRequest)
                client->setBeforeRequestForTesting(options.beforeRequest);
            mirrorStore = std::make_unique<MirrorStore>(store);
        }
        SyncEngine engine(*client, *state, *mirrorStore, VTodoCodec(options.timeZoneId), options.colors);
        // A pass made for a save ends here when there is nothing to send; periodic passes and the
        // first one go on regardless, as they must also fetch.
        if (onlyIfChanged && !engine.hasLocalChanges()) {
            outcome.skipped = true;
            return outcome;
        }
        outcome = engine.run();
        if (outcome.failure.failure == DavFailure::unauthorized)
            client.reset();  // read the password again next time
        return outcome;
    }
};

Mirror::Mirror(std::shared_ptr<CoreDataService> store, MirrorAccount account, std::shared_ptr<ICredentials> credentials,
               Options options)
    : store_(std::move(store)), account_(std::move(account)), credentials_(std::move(credentials)),
      options_(std::move(options)), thread_(std::make_unique<QThread>()), alive_(std::make_shared<bool>(true))
{
    thread_->setObjectName(QStringLiteral("mirror"));
    // The worker is filled in before its thread starts, so these writes need no lock. It is then
    // deleted through the thread's finished signal, which lets its database and client go on the
    // thread that used them.
    worker_ = new Worker;
    worker_->store = store_;
    worker_->account = account_;
    worker_->credentials = credentials_;
    worker_->options = options_;
    worker_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
}

// Blocks until a pass that is already running has ended, so destruction can take as long as its
// requests do.
Mirror::~Mirror()
{
    *alive_ = false;
    observer_.reset();
    thread_->quit();
    thread_->wait();
}

void Mirror::start()
{
    const std::weak_ptr<bool> alive = alive_;
    // Every save reaches the view context; ours from the server too, which then finds nothing.
    observer_ = store_->persistentContainer()->viewContext()->addChangeObserver(
        {QStringLiteral("Task"), QStringLiteral("List"), QStringLiteral("RepeatRule")},
        [this, alive](const objectstore::ObjectsChange &) {
            if (alive.lock())
                requestSync();
        });
    // The first pass is a full one, and the observer is in place before it, so a save made
    // meanwhile is still noticed.
    runPassAsync();
}

void Mirror::requestSync()
{
    // Later saves join the timer already set and do not push it back: with a delay of 2 seconds,
    // saves at 0, 0.5 and 1.9 lead to one check at 2.
    if (scheduled_)
        return;
    scheduled_ = true;
    const std::weak_ptr<bool> alive = alive_;
    dispatch::Queue::main().asyncAfter(options_.debounceSeconds, [this, alive] {
        if (!alive.lock())
            return;
        // Cleared before the pass begins, so a save made during it can schedule another check.
        scheduled_ = false;
        runPassAsync(true);
    });
}

void Mirror::runPassAsync(bool onlyIfChanged)
{
    if (running_) {
        // Requests made during a pass merge into one, and a full pass wins: a waiting full pass
        // (false) joined by a save's check (true) gives false && true, so it stays full.
        againOnlyIfChanged_ = again_ ? againOnlyIfChanged_ && onlyIfChanged : onlyIfChanged;
        again_ = true;
        return;
    }
    running_ = true;
    runningOnlyIfChanged_ = onlyIfChanged;
    const std::weak_ptr<bool> alive = alive_;
    Worker *worker = worker_;
    QMetaObject::invokeMethod(worker, [this, alive, worker, onlyIfChanged] {
        const SyncEngine::Outcome outcome = worker->pass(onlyIfChanged);
        dispatch::Queue::main().async([this, alive, outcome] {
            if (alive.lock())
                finished(outcome);
        });
    }, Qt::QueuedConnection);
}

// Goes straight to the worker's queue, so it waits behind a pass in progress and leaves the flags,
// counters and handlers alone. Calling it on the mirror's own thread would block forever, since
// that thread must run the queued call.
SyncEngine::Outcome Mirror::syncNow()
{
    std::promise<SyncEngine::Outcome> done;
    auto result = done.get_future();
    Worker *worker = worker_;
    QMetaObject::invokeMethod(worker, [worker, &done] { done.set_value(worker->pass()); }, Qt::QueuedConnection);
    return result.get();
}

void Mirror::finished(const SyncEngine::Outcome &outcome)
{
    // Must be cleared before any runPassAsync() below, which would otherwise only note the request
    // and never start.
    running_ = false;
    if (outcome.skipped) {
        // Nothing was asked of the server: the period timer of the last pass still stands.
        ++passesSkipped_;
        if (again_) {
            again_ = false;
            runPassAsync(againOnlyIfChanged_);
        }
        return;
    }
    ++passesFinished_;
    if (outcome.ok && !lastProblem_.isEmpty()) {
        lastProblem_.clear();
        if (recoveredHandler_)
            recoveredHandler_();
    }
    for (const QString &notice : outcome.notices) {
        foundation::print(notice);
        if (problemHandler_)
            problemHandler_(notice);
    }
    if (!outcome.ok) {
        const QString message = messageFor(account_, outcome.failure);
        // The whole text is compared, so the same failure stays quiet on each retry while a
        // different one is reported at once.
        if (message != lastProblem_) {
            lastProblem_ = message;
            foundation::print(message);
            if (problemHandler_)
                problemHandler_(message);
        }
    }
    if (again_) {
        again_ = false;
        runPassAsync(againOnlyIfChanged_);
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    // Makes earlier timers stale. If a pass ends at 0 and another at 101, with a period of 300,
    // the timer due at 300 sees an old number and does nothing; the one due at 401 runs.
    const int generation = ++periodGeneration_;
    dispatch::Queue::main().asyncAfter(options_.periodSeconds, [this, alive, generation] {
        if (!alive.lock() || generation != periodGeneration_)
            return;
        // A full pass in progress needs nothing here, because its end sets the next timer.
        if (!running_) {
            runPassAsync();
        } else if (runningOnlyIfChanged_) {
            // A check of a save sets no timer of its own: this pass follows it.
            again_ = true;
            againOnlyIfChanged_ = false;
        }
    });
}

QString Mirror::messageFor(const MirrorAccount &account, const DavResponse &failure)
{
    const QString who = account.user + QStringLiteral(" at ") + account.server.host();
    switch (failure.failure) {
    case DavFailure::unauthorized:
        return QStringLiteral("Cloud sync stopped: the server refused the login for %1 (%2). Connect again with "
                              "quillory --connect.").arg(who, failure.errorText);
    case DavFailure::unreachable:
        return QStringLiteral("Cloud sync is waiting: %1 cannot be reached (%2). Your tasks are safe here and "
                              "will be sent when it is back.").arg(account.server.host(), failure.errorText);
    case DavFailure::tooLarge:
        return QStringLiteral("Cloud sync stopped: an answer from %1 was too large to read (%2). Nothing here was "
                              "changed by it; it will be tried again.").arg(account.server.host(), failure.errorText);
    case DavFailure::badResponse:
        return QStringLiteral("Cloud sync: something from %1 could not be read (%2). It is left as it is and "
                              "tried again on the next sync.").arg(account.server.host(), failure.errorText);
    case DavFailure::none:
        return QString();
    default:
        return QStringLiteral("Cloud sync: %1 did not take a change (%2). It will be tried again.")
            .arg(account.server.host(), failure.errorText);
    }
}
