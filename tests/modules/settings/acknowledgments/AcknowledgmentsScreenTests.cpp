/*
 * Opens the acknowledgments screen through its row in the settings table, compares its texts and
 * tracking events, and goes back. The credits text is also checked on its own, without a window,
 * for its line layout. The last test walks four registered assemblies and hands each one the input
 * of a different module. The screen tests share the fixture's sink and registry, and call settle()
 * after a tap before they ask which screen is visible.
 */
#include "../support/SettingsScreenTest.h"

#include "modules/settings/acknowledgments/AcknowledgmentsInteractor.h"
#include "modules/settings/acknowledgments/AcknowledgmentsViewController.h"
#include "modules/settings/acknowledgments/AcknowledgmentsModuleInput.h"
#include "modules/settings/appearance/AppearanceModuleInput.h"
#include "modules/settings/settings/SettingsViewController.h"
#include "platform/foundation/Strings.h"
#include "shell/core/ErrorBuilder.h"

#include <QRegularExpression>

using settingstest::SettingsScreenTest;

namespace {

class AcknowledgmentsScreen : public SettingsScreenTest {};

TEST_F(AcknowledgmentsScreen, HeadingCreditsAndBackOnly)
{
    auto settings = openSettings<SettingsViewController>();
    // Cleared once the settings are open, so that sent() below holds what opening the credits
    // produced and not the settings' own events.
    sink->clear();
    clickRow(*settings->tableView, 0, 7);
    settle();
    auto credits = visible<AcknowledgmentsViewController>();
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->titleLabel->text(), foundation::localized(QStringLiteral("kSettingsThankTranslators")));
    EXPECT_EQ(credits->translatorsLabel->text(), AcknowledgmentsInteractor::credits());
    EXPECT_EQ(credits->navigationBarView->titleLabel->text(), foundation::localized(QStringLiteral("kSettingsAcknowledgments")));
    EXPECT_TRUE(credits->navigationBarView->rightButton->isHidden());
    EXPECT_TRUE(sent().contains(R"(usage screen_view {"screen_class":"AcknowledgmentsViewController","screen_name":"Acknowledgments"})"));
    EXPECT_TRUE(sent().contains("product Acknowledgments_Screen_Shown"));

    click(credits->navigationBarView->leftButton);
    settle();
    // Compares pointers: back has to lead to the same settings object, not to a newly built one.
    EXPECT_EQ(visible<SettingsViewController>(), settings);
}

TEST(AcknowledgmentsCredits, OneEntryALineWithAnEmptyLineBetween)
{
    const QString text = AcknowledgmentsInteractor::credits();
    const QStringList entries = text.split(QStringLiteral("\n\n"));
    EXPECT_GE(entries.size(), 6);
    for (const QString &entry : entries) {
        // This also catches one empty line too many: "A\n\n\nB" splits into "A" and "\nB", and the
        // second part still holds a line break.
        EXPECT_FALSE(entry.contains(QLatin1Char('\n'))) << entry.toStdString();
        EXPECT_TRUE(entry.contains(QString::fromUtf8(" \u2014 "))) << "name, dash, licence: " << entry.toStdString();
    }
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    for (const char *shipped : {"Qt", "SQLite", "ICU", "libical", "QtKeychain", "Feather", "Lucide", "Lato"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shipped))) << shipped;
}

// Every settings module refuses another module's input and answers no deeplink.
TEST_F(AcknowledgmentsScreen, WrongInputStopsAndNoModuleHasANavigationHandler)
{
    // The threadsafe style runs the test program anew for the death check instead of going on in a
    // plain fork, where locks held by other threads would stay locked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const QString name : {"settings", "appearance", "acknowledgments", "homeViewSelection"}) {
        // at() throws for a module that is not registered, so a missing one fails here and not on
        // a null pointer.
        auto assembly = registry->assemblies.at(Module(name));
        EXPECT_EQ(assembly->module().name, name);
        EXPECT_EQ(assembly->module().deeplinks, QStringList{name});
        try {
            assembly->navigationHandler();
            // Reached only when navigationHandler() returns normally, which is the failure case.
            ADD_FAILURE() << name.toStdString();
        } catch (const ErrorBuilder &error) {
            EXPECT_EQ(error.errorDescription, QStringLiteral("NavigationHandler not implemented"));
        }
        // Acknowledgments gets the appearance input because its own would not be wrong for it; the
        // other three get the acknowledgments input.
        const std::shared_ptr<ModuleInput> wrong = name == QStringLiteral("acknowledgments")
                                                       ? std::shared_ptr<ModuleInput>(std::make_shared<AppearanceModuleInput>())
                                                       : std::make_shared<AcknowledgmentsModuleInput>();
        EXPECT_DEATH(assembly->build(wrong, ModulePresentationStyle::push), "ModuleInput is not supported") << name.toStdString();
    }
}

}  // namespace
