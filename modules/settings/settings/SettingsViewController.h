/*
 * Declares the settings screen in its three roles: table controller, target of the presenter, and
 * delegate of the mail composer. Whoever creates it assigns interactor and router before the view
 * loads; the methods use both without a null check.
 */
#pragma once

#include "modules/settings/settings/ISettingsInteractor.h"
#include "modules/settings/settings/ISettingsRouter.h"
#include "modules/settings/settings/ISettingsViewController.h"
#include "modules/settings/settings/SettingsModuleInput.h"
#include "modules/common/screens/TableScreenViewController.h"
#include "platform/mail/MailComposer.h"

#include <QUrl>

#include <memory>
#include <optional>

// The settings table: theme, support mail, survey, rating, sharing, about, translation
// help, acknowledgments and the version.
class SettingsViewController final : public TableScreenViewController,
                                     public ISettingsViewController,
                                     public mail::MailComposerDelegate {
public:
    SettingsViewController() = default;
    ~SettingsViewController() override;

    // May be null; it is needed just for the delegate of the theme screen.
    std::shared_ptr<SettingsModuleInput> moduleInput;
    std::shared_ptr<ISettingsInteractor> interactor;
    std::shared_ptr<ISettingsRouter> router;
    // The source for all table callbacks. After a change the table must be reloaded, as
    // displayData does, or its counts no longer match.
    std::vector<SettingsGroup> groups;

    void displayData(std::vector<SettingsGroup> groups) override;
    void close();

    // Support mail.
    static QString contactSupportSubject() { return QStringLiteral("Quillory email support (Mac)"); }
    // Needs the screen to be owned by a shared_ptr, as it hands out references to itself.
    void contactSupport(const QString &subject);
    void showNoMailProgramAlert(const QString &address);
    // Only finds the link; opening it is left to the caller.
    std::optional<QUrl> openMailApp(const QString &address, const QString &subject) const;
    static QString makeSupportMailBody();
    void mailComposeController(mail::MailComposer &composer, int result, const std::optional<QString> &error) override;

    // Table.
    int numberOfSections(kit::TableView &tableView) override;
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setupNavigationBar();
    void setupTableView();
    // Opens the address; false when it forms no URL.
    bool openLink(const QString &address) const;
    // The index path tells where to anchor the sheet; false means that there was no link to share.
    bool share(const kit::IndexPath &indexPath);

    // Keeps the composer alive while the user writes; null when no mail is open.
    std::shared_ptr<mail::MailComposer> composer_;
};
