/*
 * Helpers for tests of table cells: two scope guards that change process-wide state, checks on
 * names and accessibility, and the making of gallery pictures. A guard acts from its constructor
 * to its destructor, so views have to be made and inspected within its scope. For a gallery,
 * preparePage sets appearance, background and size first, and savePage then grabs, checks and
 * stores the page.
 */
#include "tests/ui/cells/support/CellTestSupport.h"

#include "platform/kit/text/FontMetrics.h"
#include "ui/accessibility/Accessible.h"
#include "ui/accessibility/Swizzler.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QDir>

namespace celltest {

ScopedTextScale::ScopedTextScale()
{
    kit::FontMetrics::setScaleProvider([](kit::TextStyle style) {
        switch (style) {
        case kit::TextStyle::body: return 2.0;
        case kit::TextStyle::footnote: return 3.0;
        default: return 5.0;
        }
    });
}

ScopedTextScale::~ScopedTextScale()
{
    // Clears the provider and does not bring back an earlier one, so these scopes must not be
    // nested.
    kit::FontMetrics::setScaleProvider(nullptr);
}

ScopedIdentifiers::ScopedIdentifiers()
    : wasOn_(Swizzler::shared().isSwizzled)
{
    Swizzler::shared().resetForTesting();
    Swizzler::shared().performSwizzlingsIfNeeded();
}

ScopedIdentifiers::~ScopedIdentifiers()
{
    Swizzler::shared().resetForTesting();
    // After the reset, identifiers come back only if they were on when the scope began.
    if (wasOn_)
        Swizzler::shared().performSwizzlingsIfNeeded();
}

QString imageName(const kit::ImageView &view)
{
    return view.image() ? view.image()->name() : QString();
}

QStringList objectNames(QWidget *root, std::initializer_list<QWidget *> outlets)
{
    // Takes ownership, so the names have to be copied out before root and its children are deleted
    // on return.
    std::unique_ptr<QWidget> owner(root);
    QStringList names{root->objectName()};
    for (QWidget *outlet : outlets)
        names << outlet->objectName();
    return names;
}

void expectNamedAfterClassAndOutlets(kit::View &view, const QString &name)
{
    auto *accessible = dynamic_cast<Accessible *>(&view);
    // A failed ASSERT leaves only this function; the calling test carries on after it.
    ASSERT_NE(accessible, nullptr);
    const AccessibleMirror mirror = accessible->accessibleMirror();
    EXPECT_EQ(mirror.className, name);
    for (const AccessibleProperty &property : mirror.properties) {
        ASSERT_NE(property.view, nullptr) << property.label.toStdString();
        EXPECT_EQ(property.view->objectName(), name + "." + property.label);
    }
}

QString galleryFolder()
{
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT) + QStringLiteral("/gallery");
    return QDir().mkpath(folder) ? folder : QString();
}

void preparePage(kit::View &page, kit::UserInterfaceStyle style, QSize size, const kit::Color &background)
{
    page.setOverrideUserInterfaceStyle(style);
    page.setBackgroundColor(background);
    page.resize(size);
}

void savePage(kit::View &page, kit::UserInterfaceStyle style, const QString &name)
{
    const QString file = galleryFolder() + QLatin1Char('/') + name
                         + (style == kit::UserInterfaceStyle::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
    const QImage picture = page.grab().toImage();
    testsupport::expectPictureOfAScreen(picture, page.size(), file.toStdString());
    EXPECT_TRUE(picture.save(file)) << file.toStdString();
}

}  // namespace celltest
