/*
 * Opens the string and colour tables, icons, illustrations and fonts by their ":/" paths, so the
 * tests see the data linked into the test binary and not the source tree. Both JSON tables come in
 * through one reader that records a failure and hands back an empty object. The contrast test
 * chains hex parsing, flattening of translucent colours and a luminance ratio. Two fixed name
 * lists, pack icons and glyphs, drive the icon tests, and together they must match the number of
 * SVG files in the icon folder. The last test writes a sheet to disk for people to look at.
 */
#include "platform/kit/text/Font.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

// The compiled-in resource files: that they parse, hold every name the screens ask for, and keep
// text readable on the colours in both themes.

namespace {

// Records a failure but lets the test go on, since the ASSERT_ macros cannot be used in a function
// that returns a value. Callers may therefore get an empty object. Those that loop over the table
// assert that it has entries first, because a loop over nothing would pass.
QJsonObject readJsonObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << path.toStdString() << ": " << error.errorString().toStdString();
    EXPECT_TRUE(doc.isObject()) << path.toStdString();
    // For a document that did not parse, or whose top level is an array, this is an empty object.
    return doc.object();
}

// Ten rows of five names. It returns a reference to one static list, which the duplicate check
// below relies on: it takes begin() and end() from two separate calls, and those must belong to
// the same list.
const QStringList &packIcons()
{
    static const QStringList names{
        "user", "users", "award", "heart", "tag",
        "briefcase", "credit-card", "file-text", "inbox", "mail",
        "home", "shopping-bag", "shopping-cart", "coffee", "sun",
        "anchor", "globe", "map-pin", "map", "truck",
        "book-open", "gift", "headphones", "music", "target",
        "camera", "film", "speaker", "tv", "video",
        "circle", "square", "triangle", "hexagon", "shield",
        "tool", "settings", "cpu", "watch", "scissors",
        "medbriefcase", "medpill", "medcross", "medstethoscope", "medthermometer",
        "bell", "bookmark", "flag", "star", "zap",
    };
    return names;
}

// No name here may also stand in packIcons(), because the icon folder is expected to hold as many
// files as both lists have names, and a shared name would count twice for one file. The endings
// "-thin" and "-small" matter too: the variant test finds its candidates by them.
const QStringList &glyphs()
{
    static const QStringList names{
        "square-small", "check-small", "check", "bell-small", "repeat-small", "file-text-small",
        "calendar-thin", "bell-thin", "bell-off-thin", "repeat-thin", "file-text-thin", "flag-thin",
        "trash-2-thin", "x", "chevron-left", "chevron-right", "chevron-right-small", "plus",
        "circle-small", "circle-small-selected", "theme-sun", "theme-moon", "calendar-small",
        "settings-small", "add-plus-small", "more-vertical", "calendar", "bell-off", "repeat",
    };
    return names;
}

// Reads "#RRGGBBAA", with alpha last, while QColor's own parser takes eight digits as alpha first.
// "#FF000080" gives red 255, green 0, blue 0 and alpha 128. Lower-case digits, a missing "#" or
// another length give an invalid QColor, which the callers can test with isValid().
QColor parseHex(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^#[0-9A-F]{8}$"));
    if (!form.match(text).hasMatch())
        return {};
    // The pattern has already ensured eight hex digits, which just fill 32 bits, so the conversion
    // needs no success flag.
    const uint v = text.mid(1).toUInt(nullptr, 16);
    return QColor(int(v >> 24) & 0xFF, int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF);
}

// Relative luminance as WCAG defines it: 0 for black, 1 for white. Alpha is ignored, so a
// translucent colour has to be flattened with over() before it comes here.
double luminance(const QColor &c)
{
    // Undoes the sRGB curve before the channels are weighted; a channel of 0.5 becomes about
    // 0.214. Very dark values lie on the straight part of the curve and are just divided.
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Flattens top onto bottom, taking bottom as opaque: its alpha is not read and the result has
// alpha 1. Black at half alpha over white comes out as mid grey, 0.5 in each channel.
QColor over(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

// The order of the arguments does not matter, as the lighter colour is put on top of the fraction.
// The result runs from 1 for equal luminance to 21 for black and white, (1 + 0.05) / (0 + 0.05).
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The size is set before reading so that the drawing is rasterised at that size and not scaled
// afterwards; a drawing that is not square is stretched to fit. A file that cannot be read gives a
// null image, which stays null through the conversion. ARGB32 gives the alpha channel that pixel
// counting and tinting depend on.
QImage renderSvg(const QString &path, int side)
{
    QImageReader reader(path);
    reader.setScaledSize(QSize(side, side));
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Counts a pixel however faint it is, so antialiased edges are included and the colour plays no
// part.
int paintedPixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}

}  // namespace

// Goes through the table twice: first for the shape of each entry, then for the number marker in
// the counted texts. Keys that must exist are named at the end, since a loop over the table cannot
// notice one that is absent.
TEST(ResourceFiles, StringTableHoldsTextsAndCountedTexts)
{
    const QJsonObject table = readJsonObject(QStringLiteral(":/strings/Localizable.json"));
    ASSERT_FALSE(table.isEmpty());
    for (auto it = table.begin(); it != table.end(); ++it) {
        const std::string key = it.key().toStdString();
        if (it.value().isString()) {
            EXPECT_FALSE(it.value().toString().isEmpty()) << key;
            continue;
        }
        ASSERT_TRUE(it.value().isObject()) << key << " is neither a text nor a set of plural forms";
        const QJsonObject forms = it.value().toObject();
        EXPECT_TRUE(forms.value("one").isString()) << key;
        EXPECT_TRUE(forms.value("other").isString()) << key;
        // Forms beyond "one" and "other" are optional, but a misspelt category such as "others"
        // fails here.
        for (auto f = forms.begin(); f != forms.end(); ++f) {
            static const QStringList categories{"zero", "one", "two", "few", "many", "other"};
            EXPECT_TRUE(categories.contains(f.key())) << key << ": " << f.key().toStdString();
        }
    }

    // Counts shown after their number ("3 tasks" is "3" + " " + the form) carry no "%d"; the rule
    // phrases ("Every %d weeks") carry it once in the "other" form, and no form shows it twice.
    const QStringList afterTheNumber{"tasks count", "completed tasks count", "hours count", "days count",
                                     "weeks count", "months count", "years count"};
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject forms = it.value().toObject();
        // A counted key that is not in the list above is expected to hold "%d", so a new text that
        // follows its number has to be added there.
        const int expected = afterTheNumber.contains(it.key()) ? 0 : 1;
        EXPECT_EQ(forms.value("other").toString().count("%d"), expected) << it.key().toStdString();
        // The other forms may leave the number out, as "Every week" can for one, so this is an
        // upper limit where "other" needs the exact count. With an expected count of 0 it allows
        // no marker in any form.
        for (auto f = forms.begin(); f != forms.end(); ++f)
            EXPECT_LE(f.value().toString().count("%d"), expected) << it.key().toStdString();
    }
    for (const char *key : {"tasks count", "completed tasks count", "hours count", "days count", "weeks count",
                            "months count", "years count", "repeat hours count", "repeat days count",
                            "repeat weeks count", "repeat months count", "repeat years count"})
        EXPECT_TRUE(table.value(key).isObject()) << key;
    EXPECT_TRUE(table.value("kSearchResults").toString().contains("%1"));
}

TEST(ResourceFiles, StringTableNamesEveryFixedSet)
{
    const QJsonObject table = readJsonObject(QStringLiteral(":/strings/Localizable.json"));
    // Repeat presets, which are also what the store keeps.
    const QStringList presets{"kNever",  "kHourly",       "kDaily",        "kWeekly", "kFortnightly",
                              "kMonthly", "kEvery3months", "kEvery6months", "kYearly", "kRepeatCustom"};
    // Starts from the presets and adds the other fixed sets, so one loop checks that all of them
    // are present. The 22 colour pack titles go with the packs p0 to p21 in the colour table.
    QStringList keys = presets;
    keys << QStringList{
        // colour packs, in pack order
        "kAmsterdam", "kLondon", "kPortland", "kTokyo", "kBerlin", "kMelbourne", "kOslo", "kSeoul", "kTaipei",
        "kIstanbul", "kSaoPaulo", "kHelsinki", "kManchester", "kStokholm", "kCopenhagen", "kVienna",
        "kWellington", "kSeattle", "kHanoi", "kLisbon", "kSanFrancisco", "kCupertino",
        // icon packs
        "kPackPersonal", "kPackBusiness", "kPackFamily", "kPackTravel", "kPackEntertainment", "kPackMedia",
        "kPackShapes", "kPackTools", "kPackMedical", "kPackOther",
        // reminder actions
        "kRemindCompleteTask", "kRemindIn15m", "kRemindIn30m", "kRemindIn1h", "kRemindTomorrow",
        // titles of priorities, sort orders, home layouts and themes
        "kPriorityNone", "kPriorityLow", "kPriorityMedium", "kPriorityHigh", "kListSettingsSortManual",
        "kListSettingsSortDueDate", "kListSettingsSortCreationDate", "kListSettingsSortTitle",
        "kListSettingsSortPriority", "kListSettingsSortDueDateAscending", "kListSettingsSortDueDateDescending",
        "kListSettingsSortCreationDateAscending", "kListSettingsSortCreationDateDescending",
        "kListSettingsSortTitleAscending", "kListSettingsSortTitleDescending",
        "kListSettingsSortPriorityAscending", "kListSettingsSortPriorityDescending", "kSettingsHomeViewList",
        "kSettingsHomeViewGrid", "kSettingsThemeLight", "kSettingsThemeDark", "kSettingsThemeAutomatic",
        "kInbox", "kToday", "kTomorrow", "kYesterday",
    };
    for (const QString &key : keys)
        EXPECT_TRUE(table.contains(key)) << key.toStdString();
    // The presets are rows of one list, so no two may read the same.
    QStringList presetTexts;
    // A preset missing from the table adds an empty text here, which could still count as
    // different from the rest; the loop above is what reports it.
    for (const QString &key : presets)
        presetTexts << table.value(key).toString();
    // Equal texts are dropped in place, so ten left over means that all ten presets read
    // differently. The number has to change along with the list of presets.
    presetTexts.removeDuplicates();
    EXPECT_EQ(presetTexts.size(), 10);
}

TEST(ResourceFiles, ColourTableHasBothThemesInEightDigitHex)
{
    const QJsonObject table = readJsonObject(QStringLiteral(":/colors/colors.json"));
    ASSERT_FALSE(table.isEmpty());
    for (auto it = table.begin(); it != table.end(); ++it) {
        // An entry that is not an object turns into an empty pair, whose empty texts parseHex()
        // rejects, so it fails for both themes.
        const QJsonObject pair = it.value().toObject();
        for (const char *theme : {"light", "dark"})
            EXPECT_TRUE(parseHex(pair.value(theme).toString()).isValid())
                << it.key().toStdString() << " " << theme << ": " << pair.value(theme).toString().toStdString();
    }
    QStringList names{"windowColor", "textColor", "greenGrass", "repeatColor", "notesColor", "calendarColor",
                      "separator", "homeCell", "homeBg", "theme-sun-bg", "theme-sun", "labelColor",
                      "secondaryLabelColor", "tertiaryLabelColor", "systemBackgroundColor",
                      "secondarySystemFillColor", "tertiarySystemFillColor", "quaternarySystemFillColor",
                      "systemGray", "systemRed", "systemOrange", "systemBlue", "systemGreen", "lightGray", "white",
                      "black"};
    // Adds p0color0 to p21color4, 110 names in all.
    for (int n = 0; n < 22; ++n)
        for (int k = 0; k < 5; ++k)
            names << QStringLiteral("p%1color%2").arg(n).arg(k);
    for (const QString &name : names)
        EXPECT_TRUE(table.contains(name)) << name.toStdString();
    // These hold the upper ends of the numbering. A 23rd pack, or a sixth colour in the first
    // pack, fails here until the loops in this test and in the contrast test are widened to cover
    // it.
    EXPECT_FALSE(table.contains("p22color0"));
    EXPECT_FALSE(table.contains("p0color5"));
}

TEST(ResourceFiles, TextStaysReadableOnTheColoursInBothThemes)
{
    const QJsonObject table = readJsonObject(QStringLiteral(":/colors/colors.json"));
    // One thing drawn on another, both by their names in the colour table, with the lowest
    // contrast ratio accepted for them.
    struct Pair {
        QString text, background;
        double least;
    };
    // Body text wants 4.5:1; glyphs and large or bold text 3:1.
    QList<Pair> pairs{
        {"textColor", "windowColor", 7.0},           {"textColor", "homeBg", 7.0},
        {"textColor", "homeCell", 7.0},              {"labelColor", "systemBackgroundColor", 7.0},
        {"secondaryLabelColor", "windowColor", 4.5}, {"secondaryLabelColor", "homeBg", 4.5},
        {"secondaryLabelColor", "homeCell", 4.5},    {"systemRed", "systemBackgroundColor", 4.5},
        {"calendarColor", "systemBackgroundColor", 4.5}, {"white", "greenGrass", 3.5},
        {"white", "calendarColor", 3.0},             {"white", "systemRed", 3.0},
        {"repeatColor", "systemBackgroundColor", 3.0}, {"notesColor", "systemBackgroundColor", 3.0},
        {"systemOrange", "systemBackgroundColor", 3.0}, {"systemBlue", "systemBackgroundColor", 3.0},
        {"systemGray", "systemBackgroundColor", 3.0}, {"greenGrass", "systemBackgroundColor", 3.0},
    };
    // A list's colour tints its name in every task row and its icon on the home tiles; selected
    // swatches carry a white check mark.
    for (int n = 0; n < 22; ++n)
        for (int k = 0; k < 5; ++k) {
            const QString pack = QStringLiteral("p%1color%2").arg(n).arg(k);
            // The 110 pack colours add three pairs each, 330 on top of the 18 above, and all of
            // them are measured in both themes. A list name is small text and needs 4.5, while the
            // icon and the check mark are glyphs with lower limits.
            pairs << Pair{pack, "systemBackgroundColor", 4.5} << Pair{pack, "homeCell", 3.0}
                  << Pair{"white", pack, 2.9};
        }
    for (const char *theme : {"light", "dark"}) {
        const QColor base = parseHex(table.value("systemBackgroundColor").toObject().value(theme).toString());
        for (const Pair &p : pairs) {
            // The order matters: the background is flattened onto the system background first, and
            // the text then onto that result. A translucent label colour thus gets a different
            // final colour, and a different ratio, on each background it is paired with.
            const QColor bg = over(parseHex(table.value(p.background).toObject().value(theme).toString()), base);
            const QColor fg = over(parseHex(table.value(p.text).toObject().value(theme).toString()), bg);
            EXPECT_GE(contrast(fg, bg), p.least) << theme << ": " << p.text.toStdString() << " on "
                                                << p.background.toStdString();
        }
    }
}

TEST(ResourceFiles, EveryIconAndIllustrationDraws)
{
    QStringList paths;
    for (const QString &name : packIcons() + glyphs())
        paths << QStringLiteral(":/icons/%1.svg").arg(name);
    paths << ":/images/illustrationNoTasks.svg" << ":/images/illustrationCompletedTasks.svg";
    for (const QString &path : paths) {
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        // At 48 by 48 there are 2304 pixels; whole-number division by 40 gives 57, so at least 58
        // must be painted.
        const QImage img = renderSvg(path, 48);
        ASSERT_FALSE(img.isNull()) << path.toStdString();
        // A broken path draws nothing or almost nothing; a real glyph covers a fair share of the square.
        EXPECT_GT(paintedPixels(img), 48 * 48 / 40) << path.toStdString();
    }
    // A name listed twice would pass the loop above, as its file exists both times. The set drops
    // repeats, so it shrinks below 50.
    EXPECT_EQ(QSet<QString>(packIcons().begin(), packIcons().end()).size(), 50);
}

TEST(ResourceFiles, IconsAreTemplatesInOneColour)
{
    // Icons are tinted by the view, so each one is drawn in one colour that the tint replaces.
    const QStringList names = QDir(QStringLiteral(":/icons")).entryList({"*.svg"});
    // The drawing test finds names without a file; this finds files without a name, such as an SVG
    // added to the folder but to neither list.
    EXPECT_EQ(names.size(), packIcons().size() + glyphs().size());
    // The "=" has to follow the attribute name directly, so "stroke-width" is not taken for a
    // colour. The second group holds the value without its quotes.
    static const QRegularExpression colour(QStringLiteral("(fill|stroke)=\"(#[0-9A-Fa-f]+|rgb[^\"]*|[A-Za-z]+)\""));
    for (const QString &file : names) {
        QFile f(QStringLiteral(":/icons/") + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        for (auto m = colour.globalMatch(svg); m.hasNext();) {
            const QString value = m.next().captured(2);
            EXPECT_TRUE(value == "none" || value == "currentColor" || value == "black")
                << file.toStdString() << ": " << value.toStdString();
        }
    }
}

TEST(ResourceFiles, ThinAndSmallVariantsDifferFromTheirBase)
{
    // An icon that cannot be opened reads as an empty text, so the checks at the end of the test
    // fail on it without a special case.
    auto read = [](const QString &name) {
        QFile f(QStringLiteral(":/icons/%1.svg").arg(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    for (const QString &name : glyphs()) {
        for (const QString &suffix : {QStringLiteral("-thin"), QStringLiteral("-small")}) {
            if (!name.endsWith(suffix))
                continue;
            // "bell-off-thin" is compared with "bell-off", and "square-small" with the pack icon
            // "square". Names such as "add-plus-small", whose base is in neither list, are passed
            // over when no such file exists.
            const QString base = name.chopped(suffix.size());
            if (!QFile::exists(QStringLiteral(":/icons/%1.svg").arg(base)))
                continue;
            // A plain copy of the base saved under the variant's name would draw well and pass the
            // other icon tests; it is caught here.
            EXPECT_NE(read(name), read(base)) << name.toStdString();
        }
    }
    EXPECT_TRUE(read("bell-thin").contains("stroke-width=\"1.5\""));
    EXPECT_TRUE(read("square-small").contains("width=\"16\""));
}

TEST(ResourceFiles, FontsLoadAndEveryAliasNamesABundledFace)
{
    QStringList families;
    for (const char *file : {"Lato-Regular.ttf", "Lato-Medium.ttf", "Lato-Semibold.ttf", "Lato-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + file);
        ASSERT_NE(id, -1) << file;
        families << QFontDatabase::applicationFontFamilies(id);
    }
    // The four files may register under more than one family name, so it is enough that Lato is
    // among them.
    EXPECT_TRUE(families.contains("Lato"));
    // The faces the screens name resolve to the bundled family through the kit's alias table.
    for (const char *face : {"AvenirNext-Regular", "AvenirNext-Medium", "AvenirNext-DemiBold", "AvenirNext-Bold"}) {
        ASSERT_TRUE(kit::Font::isAvailable(face)) << face;
        // QFont::family() gives the family asked for, not the font that was matched. This line
        // therefore tests the alias table, and the loading above tests that the family is there.
        EXPECT_EQ(kit::Font::named(face, 15).qfont().family(), QStringLiteral("Lato")) << face;
    }
}

TEST(ResourceFiles, LicenceTextsStayOutOfTheProgram)
{
    // A ":/" path sees just what was compiled in, so this fails as soon as a resource list picks
    // up one of these files.
    for (const char *path : {":/icons/LICENSE-feather.txt", ":/icons/LICENSE-lucide.txt", ":/fonts/LICENSE-OFL.txt"})
        EXPECT_FALSE(QFile::exists(path)) << path;
}

TEST(ResourceFiles, OnlyTakesAPictureOfEveryIconAndIllustration)
{
    // One sheet of every icon, tinted as the views tint them, and both illustrations, in light and dark.
    const QJsonObject colours = readJsonObject(QStringLiteral(":/colors/colors.json"));
    const QStringList icons = packIcons() + glyphs();
    // Rounds up to whole rows: 79 icons in 10 columns give (79 + 9) / 10 = 8 rows. The sheet is
    // then 1120 by 648 pixels, with light on the left, dark on the right and a strip of 200 below
    // for the illustrations.
    const int cell = 56, cols = 10, rows = int(icons.size() + cols - 1) / cols;
    QImage sheet(cols * cell * 2, rows * cell + 200, QImage::Format_ARGB32);
    QPainter p(&sheet);
    int half = 0;
    for (const char *theme : {"light", "dark"}) {
        const QColor bg = parseHex(colours.value("systemBackgroundColor").toObject().value(theme).toString());
        const QColor ink = parseHex(colours.value("textColor").toObject().value(theme).toString());
        const int x0 = half * cols * cell;
        // A new QImage holds undefined pixels, so each half is filled over its full height before
        // anything is drawn on it.
        p.fillRect(x0, 0, cols * cell, sheet.height(), bg);
        for (int i = 0; i < icons.size(); ++i) {
            QImage img = renderSvg(QStringLiteral(":/icons/%1.svg").arg(icons[i]), 32);
            QPainter tint(&img);
            // SourceIn keeps the icon's alpha and replaces its colour with the ink, so the outline
            // survives whatever colour the file was drawn in.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(img.rect(), ink);
            // Painting on the icon has to be finished before the sheet's painter reads it.
            tint.end();
            // A 32 pixel icon in a 56 pixel cell leaves 12 on every side. Icon 23 falls in column
            // 3, row 2, at x0 + 180 and 124.
            p.drawImage(x0 + (i % cols) * cell + 12, (i / cols) * cell + 12, img);
        }
        QImageReader a(":/images/illustrationNoTasks.svg"), b(":/images/illustrationCompletedTasks.svg");
        p.drawImage(x0 + 20, rows * cell + 10, a.read());
        p.drawImage(x0 + 290, rows * cell + 10, b.read());
        ++half;
    }
    p.end();
    // save() does not create folders, so it would fail on a first run without this.
    QDir().mkpath(QStringLiteral(QUILLORY_TEST_OUTPUT));
    EXPECT_TRUE(sheet.save(QStringLiteral(QUILLORY_TEST_OUTPUT "/resource-gallery.png")));
}
