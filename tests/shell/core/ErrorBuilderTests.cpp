/*
 * Pins the exact text of each error the shell's factory functions produce, and the ways of reading
 * it. Every message is compared through the description field, the localized description and
 * what(), which must agree. The remaining accessors are expected to be empty, and an error built
 * without a message has no description at all.
 */
#include "shell/core/ErrorBuilder.h"

#include <gtest/gtest.h>

TEST(ErrorBuilder, MessagesAreBuiltByPlainConcatenation)
{
    struct Case { ErrorBuilder error; const char *message; };
    // Arguments are inserted unchanged, without quotes: "home" gives "Registering Assembly home
    // multiple times not permitted". A reason passed as the second argument follows the colon as
    // it stands.
    const Case cases[] = {
        {ErrorBuilder::multipleRegistration(QStringLiteral("home")), "Registering Assembly home multiple times not permitted"},
        {ErrorBuilder::assemblyNotFound(QStringLiteral("calendar")), "Assembly for module calendar not found"},
        {ErrorBuilder::cannotBuildViewController(QStringLiteral("home"), QStringLiteral("Incorrect module input type for HomeAssembly")),
         "Can not build view controller for module home: Incorrect module input type for HomeAssembly"},
        {ErrorBuilder::cannotBuildNavigationHandler(QStringLiteral("sort"), QStringLiteral("NavigationHandler not implemented")),
         "Can not build NavigationHandler for module sort: NavigationHandler not implemented"},
        {ErrorBuilder::navigationHandlerNotImplemented(), "NavigationHandler not implemented"},
        {ErrorBuilder::incorrectHomeInput(), "Incorrect module input type for HomeAssembly"},
        {ErrorBuilder::cannotResolveDeeplink(QStringLiteral("quillory://nowhere")), "Can't resolve deeplink: quillory://nowhere"},
        {ErrorBuilder::cannotResolveModuleForDeeplink(QStringLiteral("quillory://x")), "Can't resolve module for deeplink: quillory://x"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.error.errorDescription, QString::fromUtf8(c.message));
        EXPECT_EQ(c.error.localizedDescription(), QString::fromUtf8(c.message));
        // Compares characters, not pointers, so what() must yield the same text as UTF-8.
        EXPECT_STREQ(c.error.what(), c.message);
        EXPECT_FALSE(c.error.failureReason().has_value());
        EXPECT_FALSE(c.error.recoverySuggestion().has_value());
        EXPECT_FALSE(c.error.helpAnchor().has_value());
    }
}

TEST(ErrorBuilder, WithoutAMessageThereIsNoDescriptionAndItCanBeThrown)
{
    // The absence is a missing optional, not an empty string, so callers can tell the two apart.
    EXPECT_FALSE(ErrorBuilder().localizedDescription().has_value());
    try {
        // Thrown by value and caught by const reference; the description must survive the trip.
        throw ErrorBuilder::assemblyNotFound(QStringLiteral("list"));
    } catch (const ErrorBuilder &e) {
        EXPECT_EQ(e.errorDescription, QStringLiteral("Assembly for module list not found"));
    }
}
