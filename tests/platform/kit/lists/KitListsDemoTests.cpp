/*
 * Draws a 500-row table and a three-column grid in the light and then the dark style, and saves
 * each picture as a PNG in the test output folder. Each test overrides the style on one live view,
 * grabs it, and keeps one pixel per style, so the two pixels can differ only if the view redraws
 * in the new colours. The grid is fed by one object acting as both data source and delegate, which
 * fills tiles dequeued by identifier.
 */
#include "ListTestSupport.h"

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/application/SystemAppearance.h"

#include <QDir>
#include <QImage>

using namespace kit;
using namespace kitlists;

namespace {

class DemoTile : public CollectionViewCell {
    Q_OBJECT
public:
    DemoTile()
    {
        contentView()->setBackgroundColor(Color::secondarySystemBackground());
        contentView()->setCornerRadius(12);
        label = new Label;
        label->setTextAlignment(TextAlignment::center);
        contentView()->addSubview(label);
    }
    Label *label;

protected:
    void layoutSubviews() override
    {
        CollectionViewCell::layoutSubviews();
        label->setFrame(bounds());
    }
};

class DemoGrid : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int numberOfItemsInSection(CollectionView &, int) override { return 30; }
    CollectionViewCell *cellForItemAt(CollectionView &cv, const IndexPath &p) override
    {
        // The cast is unchecked, so the identifier must be registered with DemoTile, as the grid
        // test does before its first reload.
        auto *tile = static_cast<DemoTile *>(cv.dequeueReusableCell(QStringLiteral("DemoTile"), p));
        tile->label->setText(QStringLiteral("List %1").arg(p.row + 1));
        return tile;
    }
};

QString outputPath(const QString &name)
{
    QDir dir(QStringLiteral(QUILLORY_TEST_OUTPUT));
    // Saving an image does not create folders, so the folder has to exist before the path is used.
    dir.mkpath(QStringLiteral("kitlists"));
    return dir.filePath(QStringLiteral("kitlists/") + name);
}

const std::pair<UserInterfaceStyle, const char *> themes[] = {{UserInterfaceStyle::light, "light"}, {UserInterfaceStyle::dark, "dark"}};

TEST(KitListsDemo, A500RowTableInBothThemes)
{
    auto model = makeModel({rows(QStringLiteral("Task "), 500)});
    auto tv = makeTable(model, 480);
    tv->resize(360, 480);
    tv->reloadData();
    tv->scrollToRow({0, 240}, TableView::ScrollPosition::top, false);
    QRgb backgrounds[2];
    int i = 0;
    for (const auto &[style, name] : themes) {
        tv->setOverrideUserInterfaceStyle(style);
        const QImage image = tv->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("table-%1.png").arg(QLatin1String(name)))));
        backgrounds[i++] = image.pixel(image.width() / 2, 2);  // right of the text, left of the scroll bar
    }
    EXPECT_NE(backgrounds[0], backgrounds[1]);
    // Rows count from zero, so the row scrolled to the top, index 240, reads "Task 240".
    EXPECT_EQ(static_cast<TextCell *>(tv->visibleCells().front())->text, QStringLiteral("Task 240"));
}

TEST(KitListsDemo, AThreeColumnGridInBothThemes)
{
    auto grid = std::make_shared<DemoGrid>();
    auto layout = std::make_unique<CollectionViewFlowLayout>();
    layout->numberOfColumns = 3;
    layout->itemSize = QSizeF(0, 96);
    layout->minimumInteritemSpacing = 16;
    layout->minimumLineSpacing = 16;
    layout->sectionInset = {16, 16, 16, 16};
    CollectionView cv(std::move(layout));
    cv.registerClass<DemoTile>(QStringLiteral("DemoTile"));
    cv.setDataSource(grid);
    cv.setDelegate(grid);
    cv.resize(400, 480);
    cv.show();
    cv.reloadData();
    QRgb tiles[2];
    int i = 0;
    for (const auto &[style, name] : themes) {
        cv.setOverrideUserInterfaceStyle(style);
        const QImage image = cv.grab().toImage();
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("grid-%1.png").arg(QLatin1String(name)))));
        // The inset puts the tile's corner at 16 and its rounding ends at 28, so 30 lies past the
        // curve.
        tiles[i++] = image.pixel(30, 30);  // inside the first tile
    }
    EXPECT_NE(tiles[0], tiles[1]);
    // Rows start every 96 + 16 = 112 points from 16, so the fifth starts at 464 and still shows 16
    // points of the 480.
    EXPECT_EQ(cv.visibleCells().size(), 15u);  // five rows of three fit
}

}  // namespace

#include "KitListsDemoTests.moc"
