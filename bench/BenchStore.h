#pragma once

#include <QString>

#include <memory>

class CoreDataService;
class LocalNotificationsService;
class QTemporaryDir;
namespace dispatch {
class VirtualClock;
}

// A benchmark's store on a file of its own, filled through the tests' seed: in a temporary
// directory, or in `directory` where a program the benchmark starts looks for it.
class BenchStore {
public:
    explicit BenchStore(std::shared_ptr<LocalNotificationsService> notifications = nullptr);
    explicit BenchStore(const QString &directory);
    ~BenchStore();

    const std::shared_ptr<CoreDataService> &service() const { return service_; }
    CoreDataService &operator*() const { return *service_; }
    CoreDataService *operator->() const { return service_.get(); }
    QString directory() const { return directory_; }

    // Closes the store and opens its file again, as a new start does (its integrity check begins
    // anew). Whoever held the service has let it go.
    void reopen();

    // Until the writer queue has written every save made so far.
    void flush() const;
    // That, then what the main queue has pending on `clock`.
    void drain(dispatch::VirtualClock &clock) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;  // none when the directory is given
    QString directory_;
    std::shared_ptr<LocalNotificationsService> notifications_;
    std::shared_ptr<CoreDataService> service_;
};
