/*
 * Runs the settings table: loading the view sets up bar and table and then requests the rows,
 * which come back through displayData and are kept in groups. The table callbacks all read groups,
 * and a tapped row leads to the router, a web link, a share sheet or a support mail. Mail has
 * several fallbacks: the built-in composer, an installed mail program, the contact page, and at
 * last an alert showing the address. Taps and mail results are reported to the interactor.
 */
#include "modules/settings/settings/SettingsViewController.h"

#include "modules/settings/settings/AppVersion.h"
#include "modules/common/screens/ScreenSkeleton.h"
#include "modules/settings/settings/SupportLinks.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/ActivityViewController.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/presentation/PopoverPresentationController.h"
#include "platform/mail/MailtoURL.h"
#include "platform/mail/URLSchemeHandlers.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/editor/CustomRepeatCell.h"
#include "ui/cells/editor/CustomRepeatCellBinding.h"
#include "ui/cells/settings/SettingsCell.h"

#include <QLocale>
#include <QSysInfo>

namespace {
// Gives an empty URL for text that strict parsing refuses and for text without a scheme.
// "contact/page", for one, parses as a valid relative URL but has no scheme, so it comes back
// empty. Callers therefore need to test isEmpty alone.
QUrl linkURL(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}
}  // namespace

SettingsViewController::~SettingsViewController()
{
    foundation::print(QStringLiteral("deinit SettingsViewController"));
}

// The order matters: loadData calls back into displayData before it returns, and the reload there
// needs the table and its cell bindings in place.
void SettingsViewController::viewDidLoad()
{
    setupNavigationBar();
    setupTableView();
    interactor->loadData();
}

void SettingsViewController::setupNavigationBar()
{
    auto *bar = ScreenSkeleton::installNavigationBar(*navigationBarContainerView);
    // The right button of the bar closes the screen.
    ScreenSkeleton::onTap(*bar->rightButton, *this, &SettingsViewController::close);
    bar->titleLabel->setText(foundation::localized(QStringLiteral("kSettings")));
    navigationBarView = bar;
}

void SettingsViewController::setupTableView()
{
    // Both cell types that cellForRowAt dequeues are named here; a new kind of cell needs its
    // binding in this list too.
    setUpTable({cellBindingType<SettingsCellBinding>(), cellBindingType<CustomRepeatCellBinding>()});
    tableView->setTableHeaderView(ScreenSkeleton::emptyView());
    tableView->setContentInset({16, 0, 0, 0});
}

void SettingsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // Sent at each appearance, not once per screen object.
    interactor->trackScreenShown(QStringLiteral("SettingsViewController"));
}

// Replaces all rows at once. Without a table the rows are just stored, and the table callbacks
// read them from groups later.
void SettingsViewController::displayData(std::vector<SettingsGroup> newGroups)
{
    groups = std::move(newGroups);
    if (tableView)
        tableView->reloadData();
}

void SettingsViewController::close()
{
    dismiss(true);
}

int SettingsViewController::numberOfSections(kit::TableView &)
{
    return int(groups.size());
}

int SettingsViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    // A section outside the groups counts as empty, so a stale index cannot read past the end.
    return section >= 0 && section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
}

// Expects an index path within the counts reported above, as it does no range check of its own.
// The variant has two alternatives: once get_if has ruled out the version cell, std::get finds the
// settings cell.
kit::TableViewCell *SettingsViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    const SettingsViewModel &row = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    if (const auto *version = std::get_if<CustomRepeatCellViewModel>(&row.cell))
        return dequeueReusableCell(table, CustomRepeatCellBinding(*version), indexPath);
    return dequeueReusableCell(table, SettingsCellBinding(std::get<SettingsCellViewModel>(row.cell)), indexPath);
}

// Acts on the row by its kind, not its position, so rows can be reordered in the presenter alone.
// The link and share rows are tracked only if their address forms a URL. Theme, acknowledgments
// and the two mail rows are tracked in any case, whichever way the mail goes out.
void SettingsViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    // An index path that no longer matches the current rows is ignored.
    if (indexPath.section < 0 || indexPath.section >= int(groups.size()))
        return;
    const auto &items = groups[size_t(indexPath.section)].items;
    if (indexPath.row < 0 || indexPath.row >= int(items.size()))
        return;
    // A copy, so the row stays valid even if displayData replaces groups while the tap is being
    // handled.
    const SettingsViewModel row = items[size_t(indexPath.row)].data;
    const SupportLinks links = SupportLinks::current();
    using Kind = SettingsViewModel::Kind;
    switch (row.kind) {
    case Kind::appearance:
        interactor->trackRowClick(row);
        // Without a module input the theme screen opens with a null delegate.
        router->openAppearance(moduleInput ? moduleInput->appearanceDelegate : nullptr);
        break;
    case Kind::contactSupport:
        contactSupport(contactSupportSubject());
        interactor->trackRowClick(row);
        break;
    case Kind::translate:
        // Offers to help with translation use the same mail path as support and differ in the
        // subject.
        contactSupport(foundation::localized(QStringLiteral("kSettingsTranslate")));
        interactor->trackRowClick(row);
        break;
    case Kind::survey:
        if (openLink(links.survey))
            interactor->trackRowClick(row);
        break;
    case Kind::rate:
        if (openLink(links.storeReview))
            interactor->trackRowClick(row);
        break;
    case Kind::about:
        if (openLink(links.webSite))
            interactor->trackRowClick(row);
        break;
    case Kind::share:
        if (share(indexPath))
            interactor->trackRowClick(row);
        break;
    case Kind::acknowledgments:
        interactor->trackRowClick(row);
        router->openAcknowledgments();
        break;
    case Kind::version:
        break;
    }
}

bool SettingsViewController::openLink(const QString &address) const
{
    const QUrl url = linkURL(address);
    if (url.isEmpty())
        return false;
    // The outcome of opening is not waited for: true means that the address was usable, not that a
    // page appeared.
    kit::Application::shared().open(url);
    return true;
}

// Returns false, showing nothing, when the store page forms no URL.
bool SettingsViewController::share(const kit::IndexPath &indexPath)
{
    const QUrl url = linkURL(SupportLinks::current().storePage);
    if (url.isEmpty())
        return false;
    auto sheet = std::make_shared<kit::ActivityViewController>(QVariantList{url});
    // The sheet may have no popover. If it has one, its anchor must be set before the sheet is
    // presented.
    if (auto popover = sheet->popoverPresentationController()) {
        popover->setSourceView(tableView);
        popover->setPermittedArrowDirections(kit::PopoverArrowDirection::left);
        // The row may have no cell at this moment; the popover then gets an empty source
        // rectangle.
        const kit::TableViewCell *cell = tableView ? tableView->cellForRow(indexPath) : nullptr;
        popover->setSourceRect(cell ? cell->frame() : QRectF());
    }
    present(sheet, true);
    return true;
}

void SettingsViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    // The line under the bar shows only while content is scrolled beneath it: at offset 0 or below
    // it is hidden, at 1 it is visible.
    if (navigationBarView && navigationBarView->separatorView)
        navigationBarView->separatorView->setHidden(scrollView.contentOffset().y() <= 0);
}

// ---------------------------------------------------------------- support mail

void SettingsViewController::contactSupport(const QString &subject)
{
    const SupportLinks links = SupportLinks::current();
    auto composer = mail::MailComposer::make();
    if (composer->canSendMail()) {
        // shared_from_this requires that a shared_ptr owns this screen; the assembly sees to that.
        composer->setMailComposeDelegate(std::static_pointer_cast<SettingsViewController>(shared_from_this()));
        composer->setToRecipients({links.supportEmail});
        composer->setSubject(subject);
        // The body is written with HTML tags, hence the true.
        composer->setMessageBody(makeSupportMailBody(), true);
        // Kept until it reports how it was left; one that reports nothing is replaced by the next.
        composer_ = composer;
        composer->present();
        return;
    }
    // No mail can be sent from here, so an installed mail program is tried next, and the contact
    // page after it.
    std::optional<QUrl> link = openMailApp(links.supportEmail, subject);
    if (!link)
        link = linkURL(links.contactPage);
    // Opening may finish after the screen has gone. The callback holds the screen weakly and then
    // does nothing, while the address is copied so that it does not depend on the screen.
    std::weak_ptr<SettingsViewController> weak = std::static_pointer_cast<SettingsViewController>(shared_from_this());
    const QString address = links.supportEmail;
    const auto opened = [weak, address](bool ok) {
        if (auto self = weak.lock(); self && !ok)
            self->showNoMailProgramAlert(address);
    };
    // Only the contact page can give an empty link here, since openMailApp returns valid URLs or
    // nullopt. There is nothing to open then, so the failure is reported directly.
    if (link->isEmpty()) {
        opened(false);
        return;
    }
    kit::Application::shared().open(*link, opened);
}

void SettingsViewController::showNoMailProgramAlert(const QString &address)
{
    // Nothing on the desktop could take the mail or the page: the user is told, with the address
    // to write to from elsewhere.
    auto alert = std::make_shared<kit::AlertController>(foundation::localized(QStringLiteral("kSettingsContactNoAppTitle")),
                                                        foundation::localized(QStringLiteral("kSettingsContactNoAppMessage")).arg(address),
                                                        kit::AlertController::Style::alert);
    alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kOk")),
                                                        kit::AlertAction::Style::cancel));
    present(alert, true);
}

// Returns the compose link of the first mail program in the list whose scheme can be opened, or
// nullopt if none can. The order of the candidates is thus the order of preference.
std::optional<QUrl> SettingsViewController::openMailApp(const QString &address, const QString &subject) const
{
    // Encoded as a query value: an "&" or "=" in a translated subject stays in the subject.
    const QString encodedSubject = mail::MailtoURL::encode(subject);
    const QString encodedAddress = mail::MailtoURL::encode(address);
    const QString candidates[] = {
        QStringLiteral("googlegmail://co?to=") + encodedAddress + QStringLiteral("&subject=") + encodedSubject,
        QStringLiteral("ms-outlook://compose?to=") + encodedAddress + QStringLiteral("&subject=") + encodedSubject,
        QStringLiteral("ymail://mail/compose?to=") + encodedAddress + QStringLiteral("&subject=") + encodedSubject,
        QStringLiteral("readdle-spark://compose?recipient=") + encodedAddress + QStringLiteral("&subject=") + encodedSubject,
    };
    for (const QString &candidate : candidates) {
        // The values are already percent-encoded; fromEncoded takes them as they are, so they are
        // not encoded a second time.
        const QUrl url = QUrl::fromEncoded(candidate.toLatin1(), QUrl::StrictMode);
        if (url.isValid() && mail::URLSchemeHandlers::shared().canOpenURL(url))
            return url;
    }
    return std::nullopt;
}

// Leaves blank lines for the user's text above a rule, followed by system, app version and
// languages, so that support need not ask for them.
QString SettingsViewController::makeSupportMailBody()
{
    const AppVersion version = AppVersion::current();
    const QLocale locale;
    // The C locale names no real language, so the field stays empty for it.
    const QString language = locale.language() == QLocale::C ? QString() : QLocale::languageToCode(locale.language());
    const QStringList preferred = locale.uiLanguages();
    return QStringLiteral("<br/>\n<br/>\n<p>-------------------------<br/>\n") + QStringLiteral("Mac ")
           + QSysInfo::prettyProductName() + QStringLiteral("<br/>\nversion: ") + version.shortVersion + QStringLiteral(" (")
           + version.build + QStringLiteral(")<br/>\nlanguage device: ") + language + QStringLiteral(", app: ")
           + (preferred.isEmpty() ? QString() : preferred.first()) + QStringLiteral("</p>");
}

// Called when the user has left the composer. Codes 0 to 3 are printed to the console; any other
// code prints nothing but is still tracked, and the composer is closed in every case.
void SettingsViewController::mailComposeController(mail::MailComposer &composer, int result, const std::optional<QString> &error)
{
    switch (result) {
    case 0: foundation::print(QStringLiteral("Cancelled")); break;
    case 1: foundation::print(QStringLiteral("Saved")); break;
    case 2: foundation::print(QStringLiteral("Sent")); break;
    case 3: foundation::print(QStringLiteral("Error: ") + error.value_or(QStringLiteral("nil"))); break;
    default: break;
    }
    interactor->trackMailResult(result);
    composer.dismiss();
    // Comes last, since dropping the reference may destroy the composer that the parameter refers
    // to. The comparison keeps a newer composer that has meanwhile taken this one's place.
    if (composer_.get() == &composer)
        composer_.reset();
}
