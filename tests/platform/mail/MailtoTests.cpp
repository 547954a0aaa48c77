/*
 * Checks how a mail draft becomes a mailto: URL and how that URL is handed to the desktop. The
 * first tests compare the percent-encoding of single values, and then of whole addresses, subjects
 * and bodies, with exact expected text. The hand-off tests replace two process-wide hooks, the
 * application's URL opener and the scheme query, with lambdas that record into the fixture, so no
 * mail program starts and the answers do not depend on the machine. Those shared objects outlive a
 * test, so the fixture puts them back afterwards.
 */
#include "platform/kit/application/Application.h"
#include "platform/mail/MailComposer.h"
#include "platform/mail/MailtoComposer.h"
#include "platform/mail/MailtoURL.h"
#include "platform/mail/URLSchemeHandlers.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QUrl>

using mail::MailtoURL;

namespace {

// One row of the encoding table. The name becomes the suffix of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct EncodingCase {
    const char *name;
    QString value;
    QString encoded;
};

class MailtoEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(MailtoEncoding, EveryFieldCharacterIsEncodedOrSafe)
{
    const EncodingCase &c = GetParam();
    EXPECT_EQ(MailtoURL::encode(c.value), c.encoded);
    // A subject with any of them survives a round trip through a URL unchanged.
    const QUrl url = MailtoURL::make({QStringLiteral("a@b.example")}, c.value, {});
    // Compares the encoded bytes, so it fails if QUrl decodes or encodes the subject a second
    // time: "a=b" must still read a%3Db here.
    EXPECT_EQ(url.toEncoded(), (QStringLiteral("mailto:a@b.example?subject=") + c.encoded).toLatin1());
    EXPECT_EQ(QUrl::fromPercentEncoding(c.encoded.toLatin1()), c.value);
}

// Non-ASCII text is encoded byte by byte from its UTF-8 form, so "Ü" gives %C3%9C. A lone newline
// stays %0A at this level; the change to CRLF belongs to the body in MailtoURL::text.
INSTANTIATE_TEST_SUITE_P(
    Rfc6068, MailtoEncoding,
    ::testing::Values(EncodingCase{"space", "Quillory email support (Mac)", "Quillory%20email%20support%20(Mac)"},
                      EncodingCase{"ampersand", "Help & translate", "Help%20%26%20translate"},
                      EncodingCase{"equals", "a=b", "a%3Db"},
                      EncodingCase{"plus", "C++", "C%2B%2B"},
                      EncodingCase{"semicolon", "one;two", "one%3Btwo"},
                      EncodingCase{"hash", "#1", "%231"},
                      EncodingCase{"percent", "100%", "100%25"},
                      EncodingCase{"question", "why?", "why%3F"},
                      EncodingCase{"slash", "a/b", "a%2Fb"},
                      EncodingCase{"nonAscii", QString::fromUtf8("Übersetzen – ✓"), "%C3%9Cbersetzen%20%E2%80%93%20%E2%9C%93"},
                      EncodingCase{"newline", "a\nb", "a%0Ab"},
                      EncodingCase{"kept", "-._~!$'()*,:@", "-._~!$'()*,:@"}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

TEST(MailtoURLText, AddressesSubjectAndBodyWithLineBreaksAsCrLf)
{
    // The comma between the addresses stays bare because it separates them, while the plus inside
    // one becomes %2B. "\n" and "\r\n" both give a single %0D%0A, so a break that is already CRLF
    // is not doubled.
    EXPECT_EQ(MailtoURL::text({QStringLiteral("support@quillory.example"), QStringLiteral("x+y@b.example")}, QStringLiteral("Hi"),
                              QStringLiteral("line 1\nline 2\r\nline 3")),
              QStringLiteral("mailto:support@quillory.example,x%2By@b.example?subject=Hi&body=line%201%0D%0Aline%202%0D%0Aline%203"));
    // With neither subject nor body, the question mark is left out too.
    EXPECT_EQ(MailtoURL::text({QStringLiteral("a@b.example")}, {}, {}), QStringLiteral("mailto:a@b.example"));
    // An address cannot smuggle in a header of its own.
    EXPECT_EQ(MailtoURL::text({QStringLiteral("a@b.example?cc=c@d.example")}, {}, {}),
              QStringLiteral("mailto:a@b.example%3Fcc%3Dc@d.example"));
}

TEST(MailtoComposerBody, HtmlBodyTurnsIntoPlainText)
{
    // A newline that follows <br/> in the markup is mere white space: each <br/> gives one line
    // break, not two, and the closing </p> gives the last one.
    EXPECT_EQ(mail::MailtoComposer::plainTextFromHtml(
                  QStringLiteral("<br/>\n<br/>\n<p>-----<br/>\nversion: 1 (2)<br/>\nlanguage device: en, app: en-US</p>")),
              QStringLiteral("\n\n-----\nversion: 1 (2)\nlanguage device: en, app: en-US\n"));
    // Entities turn into characters, and the "<c>" that results must stay as text, not be dropped
    // as a tag.
    EXPECT_EQ(mail::MailtoComposer::plainTextFromHtml(QStringLiteral("a &amp; b &lt;c&gt;")), QStringLiteral("a & b <c>"));
}

class MailtoHandOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::Application::shared().reset();
        kit::Application::shared().setURLOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        mail::URLSchemeHandlers::shared().setQuery([this](const QString &scheme) {
            asked << scheme;
            return installed.contains(scheme);
        });
    }
    void TearDown() override
    {
        // Both lambdas capture this fixture, so they must be gone before it is destroyed.
        mail::URLSchemeHandlers::shared().setQuery(nullptr);
        kit::Application::shared().reset();
    }
    QList<QUrl> opened;
    QStringList asked;
    // The schemes the fake query says yes to. The comparison is case-sensitive.
    QStringList installed;
};

TEST_F(MailtoHandOff, CanSendOnlyWithAMailtoHandler)
{
    mail::MailtoComposer composer;
    EXPECT_FALSE(composer.canSendMail());
    installed << QStringLiteral("mailto");
    EXPECT_TRUE(composer.canSendMail());
    EXPECT_FALSE(composer.reportsResult());
    // Two entries for two calls: the answer is asked for anew each time, so a handler installed
    // meanwhile is noticed.
    EXPECT_EQ(asked, (QStringList{"mailto", "mailto"}));
}

TEST_F(MailtoHandOff, PresentOpensOneUrlAndReportsNothing)
{
    struct Delegate : mail::MailComposerDelegate {
        void mailComposeController(mail::MailComposer &, int, const std::optional<QString> &) override { ++calls; }
        int calls = 0;
    };
    auto delegate = std::make_shared<Delegate>();
    auto composer = mail::MailComposer::make();
    ASSERT_TRUE(std::dynamic_pointer_cast<mail::MailtoComposer>(composer)) << "the desktop hand-off is the default";
    composer->setMailComposeDelegate(delegate);
    composer->setToRecipients({QStringLiteral("support@quillory.example")});
    composer->setSubject(QStringLiteral("Help & translate"));
    composer->setMessageBody(QStringLiteral("<p>v 1</p>"), true);
    composer->present();
    ASSERT_EQ(opened.size(), 1);
    // The HTML body "<p>v 1</p>" first becomes "v 1" and a line break, then v%201%0D%0A.
    EXPECT_EQ(opened.first().toEncoded(), QByteArray("mailto:support@quillory.example?subject=Help%20%26%20translate&body=v%201%0D%0A"));
    EXPECT_EQ(delegate->calls, 0) << "nothing is known of what happens in the mail program";
}

TEST_F(MailtoHandOff, SchemesThatAreNoSchemesAreNeverAskedAbout)
{
    installed << QStringLiteral("ms-outlook");
    const auto &handlers = mail::URLSchemeHandlers::shared();
    // QUrl lower-cases the scheme, which is why the query sees "ms-outlook".
    EXPECT_TRUE(handlers.canOpenURL(QUrl(QStringLiteral("MS-Outlook://compose?to=a"))));
    EXPECT_FALSE(handlers.hasHandler(QStringLiteral("x; rm -rf ~")));
    EXPECT_FALSE(handlers.hasHandler(QString()));
    EXPECT_FALSE(handlers.canOpenURL(QUrl()));
    EXPECT_EQ(asked, (QStringList{"ms-outlook"}));
}

}  // namespace
