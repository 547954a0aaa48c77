/*
 * Checks the settings table by clicking its rows and observing the effects: addresses opened,
 * events sent, screens presented or pushed, and mails composed. The fixture's variables decide
 * what the surroundings offer, such as a mail account, installed mail programs, the support links
 * and the composer's result, and the tests set them before the click that depends on them. The
 * support mail tests walk a chain of fallbacks, from the composer to another mail program, then
 * the contact page, and finally an alert with the address. Most tests clear the sink after
 * opening, so that the screen's own events do not mix with those of the click.
 */
#include "../support/SettingsScreenTest.h"

#include "modules/settings/acknowledgments/AcknowledgmentsViewController.h"
#include "modules/settings/appearance/AppearanceViewController.h"
#include "modules/settings/settings/SettingsPresenter.h"
#include "modules/settings/settings/SettingsViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/ActivityViewController.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/presentation/PopoverPresentationController.h"
#include "ui/cells/editor/CustomRepeatCell.h"
#include "ui/cells/settings/SettingsCell.h"

#include <QLocale>

using settingstest::SettingsScreenTest;

namespace {

class SettingsScreen : public SettingsScreenTest {
protected:
    std::shared_ptr<SettingsViewController> open() { return openSettings<SettingsViewController>(); }
    // The enumerators double as row indexes, from appearance at 0 to version at 8, so their order
    // must match the table's. A row added to the table needs its entry at the same place here.
    enum Row { appearance, contact, survey, rate, share, about, translate, acknowledgments, version };
};

TEST_F(SettingsScreen, NineRowsInOrderEndingWithTheVersion)
{
    auto settings = open();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->modalPresentationStyle(), kit::ModalPresentationStyle::formSheet);
    kit::TableView &table = *settings->tableView;
    ASSERT_EQ(table.numberOfRowsInSection(0), 9);
    QStringList titles;
    // Rows 0 to 7 share one cell type with a chevron and no check mark. Row 8, the version, uses
    // another cell type and is checked apart.
    for (int row = 0; row < 8; ++row) {
        // Each row is scrolled to before its cell is asked for, so the check does not depend on
        // the table's height.
        table.scrollToRow({0, row}, kit::TableView::ScrollPosition::none, false);
        auto *cell = dynamic_cast<SettingsCell *>(table.cellForRow({0, row}));
        ASSERT_NE(cell, nullptr) << row;
        titles << cell->titleLabel->text();
        EXPECT_FALSE(cell->chevronImageView->isHidden());
        EXPECT_TRUE(cell->checkImageView->isHidden());
    }
    // Built from the keys through the same lookup the screen's texts come from, so the comparison
    // does not hang on one language.
    QStringList expected;
    for (const char *key : {"kSettingsTheme", "kSettingsContact", "kSettingsSurvey", "kSettingsRate", "kSettingsShare", "kSettingsAbout",
                            "kSettingsTranslate", "kSettingsAcknowledgments"})
        expected << foundation::localized(QString::fromLatin1(key));
    EXPECT_EQ(titles, expected);
    table.scrollToRow({0, version}, kit::TableView::ScrollPosition::none, false);
    auto *versionCell = dynamic_cast<CustomRepeatCell *>(table.cellForRow({0, version}));
    ASSERT_NE(versionCell, nullptr);
    EXPECT_EQ(versionCell->rightTitleLabel->text(), QStringLiteral("2.4.1 (57)"));
    // The sink is not cleared in this test, so the events sent by showing the screen are still
    // there to compare.
    EXPECT_EQ(sent(), (QStringList{R"(usage screen_view {"screen_class":"SettingsViewController","screen_name":"Settings"})",
                                   "product Settings_Screen_Shown"}));
}

// Needs no window, as makeGroups() can be called on its own. The space and brackets stay when a
// piece is missing: version "2.4.1" with an empty build gives "2.4.1 ()", and two empty pieces
// give " ()".
TEST(SettingsVersionRow, MissingPiecesStayEmpty)
{
    const std::pair<AppVersion, QString> cases[] = {
        {{"2.4.1", "57"}, "2.4.1 (57)"}, {{"", ""}, " ()"}, {{"2.4.1", ""}, "2.4.1 ()"}};
    for (const auto &[v, text] : cases) {
        AppVersion::setCurrentForTesting(v);
        const auto groups = SettingsPresenter::makeGroups();
        // The version row is the last item of the first group. If it held another kind of cell,
        // std::get would throw and fail the test.
        EXPECT_EQ(std::get<CustomRepeatCellViewModel>(groups.at(0).items.back().data.cell).value, text);
    }
    // Ends the override, which is static state and would otherwise outlast this test.
    AppVersion::setCurrentForTesting(std::nullopt);
}

TEST_F(SettingsScreen, LinkRowsOpenTheirAddressThenLog)
{
    struct Case {
        Row row;
        QByteArray url;
        QString event;
    };
    const Case cases[] = {{survey, "https://quillory.example/survey", "Survey_Click"},
                          {rate, "https://quillory.example/review?action=write-review", "Rate_Click"},
                          {about, "https://quillory.example", "About_Click"}};
    auto settings = open();
    for (const Case &c : cases) {
        // Both records are emptied for each case, so a row is judged by its own click alone.
        opened.clear();
        sink->clear();
        clickRow(*settings->tableView, 0, c.row);
        EXPECT_EQ(opened, QList<QByteArray>{c.url});
        EXPECT_EQ(events(), (QStringList{"usage " + c.event, "product " + c.event}));
    }
    opened.clear();
    sink->clear();
    clickRow(*settings->tableView, 0, version);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(events().isEmpty()) << "the version row does nothing";
}

// Covers two kinds of row, one that opens an address and one that presents a sheet. With an
// unusable link both must stay silent: nothing opened, presented or logged.
TEST_F(SettingsScreen, ALinkThatFormsNoUrlDoesNothing)
{
    links.survey = QStringLiteral("not a link");
    // The share row depends on this link, so a bad value keeps its sheet from appearing.
    links.storePage = QStringLiteral("::");
    SupportLinks::setCurrentForTesting(links);
    auto settings = open();
    sink->clear();
    clickRow(*settings->tableView, 0, survey);
    clickRow(*settings->tableView, 0, share);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(events().isEmpty());
    EXPECT_FALSE(settings->presentedViewController());
}

TEST_F(SettingsScreen, ShareShowsTheSheetBesideTheRowThenLogs)
{
    auto settings = open();
    sink->clear();
    clickRow(*settings->tableView, 0, share);
    auto sheet = std::dynamic_pointer_cast<kit::ActivityViewController>(settings->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->activityTypes().contains(kit::ActivityViewController::openInBrowser));
    auto popover = sheet->popoverPresentationController();
    EXPECT_EQ(popover->sourceView(), settings->tableView.data());
    // With the arrow pointing left, the sheet sits to the right of the row.
    EXPECT_EQ(popover->permittedArrowDirections(), kit::PopoverArrowDirections(kit::PopoverArrowDirection::left));
    // The row's frame is in the table's coordinates, which fits because the table is also the
    // source view.
    EXPECT_EQ(popover->sourceRect(), settings->tableView->cellForRow({0, share})->frame());
    EXPECT_EQ(events(), (QStringList{"usage Share_Click", "product Share_Click"}));
}

TEST_F(SettingsScreen, ThemeAndAcknowledgmentsLogThenPushOntoTheSettingsStack)
{
    auto settings = open();
    sink->clear();
    clickRow(*settings->tableView, 0, appearance);
    // Read before settle(), so logging may not wait until the new screen is in place.
    EXPECT_EQ(events(), (QStringList{"usage Appearance_Click", "product Appearance_Click"}));
    settle();
    auto theme = std::dynamic_pointer_cast<AppearanceViewController>(settings->navigationController()->topViewController());
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->delegate.lock(), home) << "the home screen hears of layout changes";
    // The theme screen must be gone before the next click, so that the acknowledgments screen is
    // pushed from the settings themselves.
    theme->close();
    settle();
    sink->clear();
    clickRow(*settings->tableView, 0, acknowledgments);
    // Compares the first two events alone, which leaves room for events the pushed screen may add
    // after the click's own.
    EXPECT_EQ(events().mid(0, 2), (QStringList{"usage Acknowledgments_Click", "product Acknowledgments_Click"}));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<AcknowledgmentsViewController>(settings->navigationController()->topViewController()));
}

// Presents the module directly with a default input instead of using open(), whose screen passes
// home on as the delegate. The weak pointer must then lock to null.
TEST_F(SettingsScreen, WithoutAHomeDelegateTheThemeScreenHasNone)
{
    handler->present(Module(QStringLiteral("settings")), std::make_shared<SettingsModuleInput>(), true);
    settle();
    auto settings = visible<SettingsViewController>();
    clickRow(*settings->tableView, 0, appearance);
    settle();
    auto theme = std::dynamic_pointer_cast<AppearanceViewController>(settings->navigationController()->topViewController());
    ASSERT_TRUE(theme);
    EXPECT_FALSE(theme->delegate.lock());
}

TEST_F(SettingsScreen, SeparatorShowsOnlyOnceTheTableIsScrolled)
{
    auto settings = open();
    // Makes the view small enough that the rows do not fit, so that there is something to scroll.
    settings->view()->resize(420, 260);
    settle();
    auto *separator = settings->navigationBarView->separatorView.data();
    settings->tableView->setContentOffset({0, 40});
    EXPECT_FALSE(separator->isHidden());
    // Going back to the top must hide the separator again, so it follows the offset both ways.
    settings->tableView->setContentOffset({0, 0});
    EXPECT_TRUE(separator->isHidden());
}

TEST_F(SettingsScreen, CloseDismissesTheWholeSheet)
{
    auto settings = open();
    click(settings->navigationBarView->rightButton);
    settle();
    // Asks the home screen, because the whole settings stack has to go and not just its top
    // screen.
    EXPECT_FALSE(home->presentedViewController());
}

// ---------------------------------------------------------------- support mail

TEST_F(SettingsScreen, ContactComposesTheSupportMailThenLogs)
{
    auto settings = open();
    sink->clear();
    clickRow(*settings->tableView, 0, contact);
    // Guards the front() below, which needs at least one composer.
    ASSERT_EQ(composers.size(), 1u);
    const auto &composer = *composers.front();
    EXPECT_EQ(composer.presented, 1);
    EXPECT_EQ(composer.toRecipients(), QStringList{"help@quillory.example"});
    EXPECT_EQ(composer.subject(), QStringLiteral("Quillory email support (Mac)"));
    EXPECT_TRUE(composer.isBodyHTML());
    // Compares with the function that builds the body, so this test covers the handover. The text
    // itself is checked in the footer test.
    EXPECT_EQ(composer.messageBody(), SettingsViewController::makeSupportMailBody());
    EXPECT_EQ(events(), (QStringList{"usage Contact_Support_Click", "product Contact_Support_Click"}));
}

// The translate row differs from the contact row in its subject, which is the row's own localized
// title, while the body stays the same.
TEST_F(SettingsScreen, TranslateWritesTheSameMailUnderItsOwnTitle)
{
    auto settings = open();
    clickRow(*settings->tableView, 0, translate);
    ASSERT_EQ(composers.size(), 1u);
    EXPECT_EQ(composers.front()->subject(), foundation::localized(QStringLiteral("kSettingsTranslate")));
    EXPECT_EQ(composers.front()->messageBody(), SettingsViewController::makeSupportMailBody());
}

// Runs the composer callback for each result code. The composer has to be dismissed every time,
// including for a code the screen does not know.
TEST_F(SettingsScreen, EachComposerResultIsPrintedLoggedAndTheComposerDismissed)
{
    struct Case {
        int result;
        std::optional<QString> error;
        QStringList printed;
        QStringList logged;
    };
    // Codes 0 to 3 each print one line and send two events. Code 3 adds the error text, or "nil"
    // when there is none. Code 7 matches no known result, so it prints and logs nothing.
    const Case cases[] = {
        {0, {}, {"Cancelled"}, {"usage Settings mail cancelled", "product Settings mail cancelled"}},
        {1, {}, {"Saved"}, {"usage Settings mail saved", "product Settings mail saved"}},
        {2, {}, {"Sent"}, {"usage Settings mail sent", "product Settings mail sent"}},
        {3, QStringLiteral("No network"), {"Error: No network"}, {"usage Settings mail failed", "product Settings mail failed"}},
        {3, std::nullopt, {"Error: nil"}, {"usage Settings mail failed", "product Settings mail failed"}},
        {7, {}, {}, {}},
    };
    auto settings = open();
    for (const Case &c : cases) {
        composers.clear();
        // The result and the error must be in place before contactSupport(), because the outcome
        // is checked right after that call returns.
        mailResult = c.result;
        console.clear();
        sink->clear();
        mailError = c.error;
        settings->contactSupport(QStringLiteral("Help & translate"));
        ASSERT_EQ(composers.size(), 1u);
        EXPECT_EQ(composers.front()->dismissed, 1) << c.result;
        EXPECT_EQ(console, c.printed) << c.result;
        EXPECT_EQ(events(), c.logged) << c.result;
    }
}

TEST_F(SettingsScreen, ThroughTheDesktopMailProgramTheSubjectStaysWholeAndNothingClaimsSent)
{
    // Turns off the recording composer, so the mail goes out as a mailto address that lands in
    // opened.
    fakeMail = false;
    schemes << QStringLiteral("mailto");
    auto settings = open();
    sink->clear();
    settings->contactSupport(QStringLiteral("Help & translate=now"));
    ASSERT_EQ(opened.size(), 1);
    const QUrl url = QUrl::fromEncoded(opened.first());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("help@quillory.example"));
    // The subject holds "&" and "=", which separate fields in a query. Encoded as %26 and %3D they
    // stay part of the subject, where a bare "&" would cut it short after "Help ".
    EXPECT_TRUE(opened.first().contains("subject=Help%20%26%20translate%3Dnow&body="));
    // Line breaks in the body are sent as the pair %0D%0A, the form mailto addresses use.
    EXPECT_TRUE(opened.first().contains("%0D%0Aversion:%202.4.1%20(57)%0D%0A")) << opened.first().constData();
    EXPECT_FALSE(opened.first().contains("%3Cbr")) << "the body goes as plain text";
    EXPECT_TRUE(events().isEmpty()) << "no result is known, so none is logged";
}

// With both schemes available, the first one gets the mail. Each program has its own address form:
// one names the recipient field "to", the other "recipient".
TEST_F(SettingsScreen, WithoutAMailAccountTheFirstInstalledMailProgramGetsTheLink)
{
    mailAccount = false;
    schemes << QStringLiteral("ms-outlook") << QStringLiteral("readdle-spark");
    auto settings = open();
    clickRow(*settings->tableView, 0, contact);
    EXPECT_EQ(opened, QList<QByteArray>{"ms-outlook://compose?to=help@quillory.example&subject=Quillory%20email%20support%20(Mac)"});
    // A composer is still created without a mail account, but it must not be shown.
    EXPECT_EQ(composers.front()->presented, 0);

    schemes = QStringList{QStringLiteral("readdle-spark")};
    // Calls the method directly to check the address it returns. The "&" in the subject becomes
    // %26 here as well.
    EXPECT_EQ(settings->openMailApp(QStringLiteral("help@quillory.example"), QStringLiteral("A & B")),
              QUrl::fromEncoded("readdle-spark://compose?recipient=help@quillory.example&subject=A%20%26%20B"));
}

// With no mail account and no mail scheme added, the contact page is next in line.
TEST_F(SettingsScreen, WithoutAnyMailProgramTheContactPageOpens)
{
    mailAccount = false;
    auto settings = open();
    clickRow(*settings->tableView, 0, contact);
    EXPECT_EQ(opened, QList<QByteArray>{"https://quillory.example/contact"});

    opened.clear();
    links.contactPage = QStringLiteral("no page");
    SupportLinks::setCurrentForTesting(links);
    // Clicks in the screen that is already open, which shows that the links are read at the click
    // and not kept from opening. Now that the page forms no address, nothing may be opened.
    clickRow(*settings->tableView, 0, contact);
    EXPECT_TRUE(opened.isEmpty());
}

// With no mail program and nothing to open the contact page (no browser), the user is told so
// and given the address; a page that opened shows nothing more.
TEST_F(SettingsScreen, WithNothingToOpenTheMailOrThePageAnAlertGivesTheAddress)
{
    mailAccount = false;
    bool opens = false;
    // Records the address and answers with opens, captured by reference, so changing that variable
    // later switches the outcome without installing another opener.
    kit::Application::shared().setURLOpener([&](const QUrl &url) {
        opened << url.toEncoded();
        return opens;
    });
    // Two ways to the same alert: first a valid page that the opener refuses, then a link that
    // forms no address, so there is nothing to try.
    for (const bool withPage : {true, false}) {
        SCOPED_TRACE(withPage);
        links.contactPage = withPage ? QStringLiteral("https://quillory.example/contact") : QStringLiteral("no page");
        SupportLinks::setCurrentForTesting(links);
        auto settings = open();
        clickRow(*settings->tableView, 0, contact);
        window.settle();
        auto alert = std::dynamic_pointer_cast<kit::AlertController>(settings->presentedViewController());
        ASSERT_TRUE(alert) << "nothing told the user";
        EXPECT_EQ(alert->alertTitle(), foundation::localized(QStringLiteral("kSettingsContactNoAppTitle")));
        // The address is taken from the same links the screen uses, so the user gets one to write
        // to by hand.
        EXPECT_TRUE(alert->message().contains(links.supportEmail)) << alert->message().toStdString();
        // Removes the alert before the next round opens the settings again.
        settings->dismiss(false);
        window.settle();
    }
    // The counterpart: once the opener reports success, no alert may appear.
    opens = true;
    links.contactPage = QStringLiteral("https://quillory.example/contact");
    SupportLinks::setCurrentForTesting(links);
    auto settings = open();
    clickRow(*settings->tableView, 0, contact);
    window.settle();
    EXPECT_FALSE(settings->presentedViewController());
}

TEST_F(SettingsScreen, MailFooterNamesVersionAndLanguages)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // of the test.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QString body = SettingsViewController::makeSupportMailBody();
    EXPECT_TRUE(body.startsWith(QStringLiteral("<br/>\n<br/>\n<p>-------------------------<br/>\nMac ")));
    // The device part is the bare language: "de" for de_DE. The app part is taken from Qt's own
    // list rather than written out, so the check follows the form Qt gives it.
    EXPECT_TRUE(body.contains(QStringLiteral("<br/>\nversion: 2.4.1 (57)<br/>\nlanguage device: de, app: ") + QLocale().uiLanguages().first() +
                              QStringLiteral("</p>")))
        << body.toStdString();
    AppVersion::setCurrentForTesting(AppVersion{});
    // With an empty version two spaces remain: one after the colon and one that would separate the
    // version from the build.
    EXPECT_TRUE(SettingsViewController::makeSupportMailBody().contains(QStringLiteral("<br/>\nversion:  ()<br/>\n")));
    QLocale::setDefault(before);
}

TEST_F(SettingsScreen, ScreensInLightAndDark)
{
    auto settings = open();
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark})
        saveWindow(QStringLiteral("settings"), style);
    // The second pair of pictures needs the pushed screen, so both settings pictures are saved
    // before this click.
    clickRow(*settings->tableView, 0, acknowledgments);
    settle();
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark})
        saveWindow(QStringLiteral("acknowledgments"), style);
}

}  // namespace
