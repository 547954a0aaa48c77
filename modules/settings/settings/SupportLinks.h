#pragma once

#include <QString>

#include <optional>

// The addresses the settings rows and the support mail use.
struct SupportLinks {
    QString supportEmail;
    QString contactPage;
    QString storeReview;
    QString storePage;
    QString webSite;
    QString survey;

    static SupportLinks current();
    // Tests put other addresses in place; nullopt restores the built ones.
    static void setCurrentForTesting(std::optional<SupportLinks> links);
};
