/*
 * Gives presentation tests a shown window of known size, a virtual clock that a test advances by
 * hand, and a log shared by the controllers it makes. A test makes controllers, installs one as
 * root, acts on it and then takes the log, which empties it for the next step.
 */
#pragma once

#include "tests/platform/kit/KitTestSupport.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/presentation/OverlayPresentationDriver.h"
#include "platform/kit/views/ViewAnimation.h"
#include "support/ShownWindow.h"

#include <memory>

namespace kitnav {

using kittest::RecordingViewController;

// A shown window on the virtual clock, and a shared log of lifecycle calls.
class KitNavTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        kittest::KitTest::SetUp();
        window.open(QSize(1000, 700));
    }
    void TearDown() override
    {
        window.close();
        kittest::KitTest::TearDown();
    }

    std::shared_ptr<RecordingViewController> make(const QString &name)
    {
        return std::make_shared<RecordingViewController>(name, log);
    }
    // Installs `root` and shows the window; the log starts empty.
    void show(const kit::ViewControllerPtr &root)
    {
        window.show(root);
        log->clear();
    }
    QStringList take()
    {
        QStringList out = *log;
        log->clear();
        return out;
    }
    // Null when no driver is installed as well as when the driver has no container, so tests use
    // it to see that an overlay is gone.
    kit::View *containerOf(const kit::ViewControllerPtr &presented) const
    {
        auto driver = kit::OverlayPresentationDriver::installed();
        return driver ? driver->containerViewFor(presented.get()) : nullptr;
    }

    // Declared before the window and so destroyed after it: the window still finds the virtual
    // clock while it goes.
    dispatch::ScopedVirtualClock clock;
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    testsupport::ShownWindow window;
};

}  // namespace kitnav
