/*
 * Folds text with ICU and answers substring and ordering questions about it. A folded search takes
 * the needle from a per-thread cache, then either searches an ASCII row directly or folds the
 * whole row first. Ordering uses a separate per-thread collator, rebuilt when a shared generation
 * counter shows that the locale was set again. The mutex guards just the locale name, since the
 * caches belong to their threads.
 */
#include "platform/objectstore/TextFolding.h"

#include "platform/objectstore/Predicate.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace objectstore::TextFolding {

namespace {

icu::UnicodeString toIcu(const QString &s)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(s.constData()), int32_t(s.size()));
}

QString fromIcu(const icu::UnicodeString &s)
{
    return QString(reinterpret_cast<const QChar *>(s.getBuffer()), s.length());
}

// Marks are dropped before case is folded: with both flags, "É" becomes E plus U+0301, loses the
// mark and ends as "e". If the normalizer fails, the text keeps its marks but is still
// case-folded.
icu::UnicodeString foldIcu(const QString &text, bool ci, bool di)
{
    icu::UnicodeString s = toIcu(text);
    if (di) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2 *nfd = icu::Normalizer2::getNFDInstance(status);
        if (U_SUCCESS(status)) {
            icu::UnicodeString decomposed = nfd->normalize(s, status);
            if (U_SUCCESS(status)) {
                icu::UnicodeString stripped;
                // Steps by code point: U16_LENGTH is 2 for a character stored as a surrogate pair
                // and 1 otherwise.
                for (int32_t i = 0; i < decomposed.length();) {
                    const UChar32 c = decomposed.char32At(i);
                    if (u_charType(c) != U_NON_SPACING_MARK)
                        stripped.append(c);
                    i += U16_LENGTH(c);
                }
                s = stripped;
            }
        }
    }
    if (ci)
        s.foldCase();
    return s;
}

std::mutex collatorMutex;
QString collationLocale;
// Starts above ThreadCollator's -1, so a thread's first use builds its collator.
std::atomic<int> collatorGeneration{0};

struct ThreadCollator {
    int generation = -1;
    std::unique_ptr<icu::Collator> collator;
};

// The collator belongs to the calling thread and a later call may replace it, so the pointer must
// not be kept. Null means that even the root collator failed; the next call tries again.
icu::Collator *threadCollator()
{
    thread_local ThreadCollator tc;
    // Read before the name: if the locale changes in between, the new name is stored under the old
    // number and the next call rebuilds. The other order could keep an old name under the new
    // number.
    const int gen = collatorGeneration.load();
    if (tc.generation != gen || !tc.collator) {
        QString name;
        {
            std::lock_guard<std::mutex> lock(collatorMutex);
            name = collationLocale;
        }
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = name.isEmpty() ? icu::Locale::getDefault() : icu::Locale(name.toUtf8().constData());
        // The C/POSIX locale tailors collation to ASCII order, which is no language's order.
        if (QLatin1String(locale.getName()).startsWith(QLatin1String("en_US_POSIX")))
            locale = icu::Locale::getRoot();
        tc.collator.reset(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status) || !tc.collator) {
            status = U_ZERO_ERROR;
            tc.collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        // Secondary strength ignores case but keeps accents apart: "a" equals "A" and differs from
        // "á".
        if (tc.collator)
            tc.collator->setStrength(icu::Collator::SECONDARY);
        tc.generation = gen;
    }
    return tc.collator.get();
}

}  // namespace

QString fold(const QString &text, bool caseInsensitive, bool diacriticInsensitive)
{
    return fromIcu(foldIcu(text, caseInsensitive, diacriticInsensitive));
}

namespace {

bool isAscii(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

}  // namespace

namespace {

// A query compares one needle with every row: it is folded once per thread and needle.
struct FoldedNeedle {
    QString needle;
    int options = -1;
    icu::UnicodeString folded;
    QString text;
    QByteArray ascii;  // the folded needle when it is ASCII, else empty
};

// The reference holds its content until this thread asks with another needle or other options,
// which overwrites the entry.
const FoldedNeedle &foldedNeedle(const QString &needle, int options)
{
    thread_local FoldedNeedle cached;
    if (cached.options != options || cached.needle != needle) {
        const bool ci = options & Predicate::caseInsensitive;
        const bool di = options & Predicate::diacriticInsensitive;
        cached.folded = foldIcu(needle, ci, di);
        cached.text = fromIcu(cached.folded);
        cached.ascii = isAscii(cached.text) ? cached.text.toLatin1() : QByteArray();
        cached.needle = needle;
        cached.options = options;
    }
    return cached;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// `folded` is already lower case where the search is case-blind.
bool asciiContains(const char *text, int length, const QByteArray &folded, bool caseInsensitive)
{
    const int n = int(folded.size());
    // Length 5 and n 3 try starts 0, 1 and 2; a needle longer than the text tries none. An empty
    // needle would match, so the caller rules it out.
    for (int i = 0; i + n <= length; ++i) {
        int k = 0;
        while (k < n && (caseInsensitive ? asciiLower(text[i + k]) : text[i + k]) == folded[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

}  // namespace

bool contains(const QString &haystack, const QString &needle, int options)
{
    if (needle.isEmpty())
        return false;
    const bool ci = options & Predicate::caseInsensitive;
    const bool di = options & Predicate::diacriticInsensitive;
    if (!ci && !di)
        return haystack.contains(needle);
    const FoldedNeedle &n = foldedNeedle(needle, options);
    if (n.text.isEmpty())
        return false;  // a needle of marks alone folds to nothing, and nothing is not "contained"
    // Folding ASCII text changes nothing but the case of its letters, so an ASCII row needs no
    // decomposition: it holds the folded needle when a plain (case-blind) search finds it.
    if (isAscii(haystack)) {
        // The folded needle still has a non-ASCII character, such as "ø", which has no
        // decomposition, so an ASCII row cannot hold it.
        if (n.ascii.isEmpty())
            return false;
        // The needle is folded but the row is not, so the search itself has to be case-blind.
        return haystack.contains(n.text, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    return foldIcu(haystack, ci, di).indexOf(n.folded) >= 0;
}

bool containsUtf8(const char *haystack, int length, const QString &needle, int options)
{
    if (needle.isEmpty() || !haystack)
        return false;
    const bool ci = options & Predicate::caseInsensitive;
    const bool di = options & Predicate::diacriticInsensitive;
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(haystack[i]) < 0x80;
    if (!ascii || (!ci && !di))
        return contains(QString::fromUtf8(haystack, length), needle, options);
    const FoldedNeedle &n = foldedNeedle(needle, options);
    // An empty ascii means that the folded needle is not ASCII or that nothing was left of it;
    // neither can match.
    return !n.ascii.isEmpty() && asciiContains(haystack, length, n.ascii, ci);
}

int localizedCaseInsensitiveCompare(const QString &a, const QString &b)
{
    icu::Collator *c = threadCollator();
    if (!c)
        return a.compare(b, Qt::CaseInsensitive);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = c->compare(reinterpret_cast<const UChar *>(a.constData()), int32_t(a.size()),
                                          reinterpret_cast<const UChar *>(b.constData()), int32_t(b.size()), status);
    // 0 means equal at secondary strength, not identical text.
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

void setCollationLocale(const QString &icuLocale)
{
    {
        // The name is stored before the number rises, so a thread that sees the new number reads
        // the new name.
        std::lock_guard<std::mutex> lock(collatorMutex);
        collationLocale = icuLocale;
    }
    collatorGeneration.fetch_add(1);
}

}  // namespace objectstore::TextFolding
