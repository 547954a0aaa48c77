/*
 * Shared support for the kit tests: a view controller that journals its lifecycle, a fixture that
 * resets process-wide state, and a helper that flattens a journal for comparison. Controllers
 * given the same log append to one list, so a test can check the order of calls across several of
 * them. The fixture puts the shared appearance and application back both before and after each
 * test.
 */
#pragma once

#include "platform/kit/application/Application.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/presentation/ViewController.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

namespace kittest {

// Journals compare as one line each, so a failure shows the texts.
inline std::string lines(const QStringList &list)
{
    // An empty journal gives an empty string; the entries "a:willAppear" and "a:didAppear" give
    // "a:willAppear | a:didAppear".
    return list.join(QStringLiteral(" | ")).toStdString();
}


// Writes every lifecycle call as "name:event" into a shared log.
class RecordingViewController : public kit::ViewController {
public:
    RecordingViewController(QString name, std::shared_ptr<QStringList> log)
        : name_(std::move(name)), log_(std::move(log)) {}

    // The log must not be null, as it is dereferenced unchecked.
    void record(const QString &event) { log_->append(name_ + QLatin1Char(':') + event); }
    int viewDidLoadCount = 0;
    // Only counted, so trait changes leave no entry in the journal.
    int traitChanges = 0;

protected:
    void viewDidLoad() override { ++viewDidLoadCount; record(QStringLiteral("viewDidLoad")); }
    void viewWillAppear(bool) override { record(QStringLiteral("willAppear")); }
    void viewDidAppear(bool) override { record(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { record(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { record(QStringLiteral("didDisappear")); }
    void traitCollectionDidChange(const kit::TraitCollection &) override { ++traitChanges; }

public:
    // A null parent is journalled apart, as in "sheet:willMove(nil)".
    void willMove(kit::ViewController *parent) override { record(parent ? QStringLiteral("willMove") : QStringLiteral("willMove(nil)")); }
    void didMove(kit::ViewController *parent) override { record(parent ? QStringLiteral("didMove") : QStringLiteral("didMove(nil)")); }

private:
    QString name_;
    std::shared_ptr<QStringList> log_;
};

// Every kit test starts from a light desktop and an unlaunched application.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        kit::Application::shared().reset();
    }
    void TearDown() override
    {
        // Runs even when an assertion ends the test early, so its state does not leak into the
        // next.
        kit::Application::shared().reset();
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
    }
};

}  // namespace kittest
