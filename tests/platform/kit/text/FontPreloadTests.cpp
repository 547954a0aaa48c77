// The start's font thread: it registers the bundled faces once the application exists, and a
// start that ends before then does not wait on it.

#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/text/FontPreload.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

using namespace kit;

namespace {

class FontPreloadTest : public kittest::KitTest {};

TEST_F(FontPreloadTest, ToldTheApplicationIsThereItLeavesTheBundledFacesRegistered)
{
    FontPreload preload;
    preload.applicationReady();
    preload.wait();
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Lato")));
    preload.wait();  // a second wait returns at once
}

TEST_F(FontPreloadTest, GoneBeforeTheApplicationIsToldOfItDoesNotHang)
{
    for (int i = 0; i < 3; ++i)
        FontPreload preload;
    SUCCEED();
}

}  // namespace
