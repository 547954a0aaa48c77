/*
 * Keeps the run's problems in a list under a mutex and tells of each new one on the console and,
 * if wanted, by a notification. report filters by kind, while reportSaveFailure filters by a flag
 * that saveSucceeded clears. Both append under the lock and call tell after releasing it, so
 * printing and queueing never hold up other threads at the mutex.
 */
#include "store/services/StoreProblemLog.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/services/NotificationNames.h"

#include <algorithm>

void StoreProblemLog::report(const StoreProblem &problem)
{
    std::size_t index = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Looks at the whole list, so a diskFull entry added by reportSaveFailure also silences a
        // later diskFull given to report.
        const bool told = std::any_of(problems_.begin(), problems_.end(),
                                      [&](const StoreProblem &p) { return p.kind == problem.kind; });
        if (told)
            return;
        problems_.push_back(problem);
        // Taken under the same lock as the append; entries are not removed, so the index stays
        // valid for problems().
        index = problems_.size() - 1;
    }
    tell(problem, index, true);
}

bool StoreProblemLog::reportSaveFailure(const StoreProblem &problem, bool post)
{
    std::size_t index = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The kind is not compared: diskFull followed by busy records just the first, whereas two
        // diskFull failures with a successful save between them give two entries.
        if (saveFailureTold_)
            return false;
        saveFailureTold_ = true;
        problems_.push_back(problem);
        index = problems_.size() - 1;
    }
    tell(problem, index, post);
    return true;
}

void StoreProblemLog::saveSucceeded()
{
    std::lock_guard<std::mutex> lock(mutex_);
    saveFailureTold_ = false;
}

void StoreProblemLog::tell(const StoreProblem &problem, std::size_t index, bool post)
{
    QString line = QStringLiteral("Store problem: ") + problem.message;
    if (!problem.keptCopyPath.isEmpty())
        line += QStringLiteral(" (kept copy: ") + problem.keptCopyPath + QLatin1Char(')');
    foundation::print(line);
    if (!post)
        return;
    const QVariantMap userInfo{{QStringLiteral("kind"), int(problem.kind)},
                               {QStringLiteral("message"), problem.message},
                               {QStringLiteral("keptCopyPath"), problem.keptCopyPath},
                               {QStringLiteral("offersRepair"), problem.offersRepair},
                               {QStringLiteral("index"), qulonglong(index)}};
    // The block owns a copy of the values and does not touch the log, so it can run after the log
    // is gone.
    dispatch::Queue::main().async([userInfo] {
        foundation::NotificationCenter::defaultCenter().post(NotificationName::storeProblemReported(), nullptr, userInfo);
    });
}

std::vector<StoreProblem> StoreProblemLog::problems() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return problems_;
}

bool StoreProblemLog::has(StoreProblem::Kind kind) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(problems_.begin(), problems_.end(), [&](const StoreProblem &p) { return p.kind == kind; });
}
