// Self-sizing section headers with an estimate: only headers that come on screen are built
// and measured; the others stand at the estimate, and rows always start below their header.

#include "ListTestSupport.h"

#include "platform/kit/lists/TableViewHeaderFooterView.h"

#include <set>

using namespace kit;
using namespace kitlists;

namespace {

class TallHeader : public TableViewHeaderFooterView {
    Q_OBJECT
public:
    using TableViewHeaderFooterView::TableViewHeaderFooterView;
    double fittingHeight(double) override { return 30; }
};

class HeaderModel : public Model {
public:
    std::set<int> asked;
    View *viewForHeaderInSection(TableView &tv, int section) override
    {
        asked.insert(section);
        return tv.dequeueReusableHeaderFooterView(QStringLiteral("TallHeader"));
    }
};

std::unique_ptr<TableView> makeHeaderTable(const std::shared_ptr<HeaderModel> &model, double estimate)
{
    auto tv = std::make_unique<TableView>(TableView::Style::plain);
    tv->registerClass<TextCell>(QStringLiteral("TextCell"));
    tv->registerHeaderFooterClass(ViewClass::of<TallHeader>(), QStringLiteral("TallHeader"));
    tv->setDataSource(model);
    tv->setDelegate(model);
    tv->setSectionHeaderHeight(TableView::automaticDimension);
    tv->setEstimatedSectionHeaderHeight(estimate);
    tv->resize(320, 440);
    tv->show();
    tv->reloadData();
    return tv;
}

void expectRowsBelowTheirHeaders(TableView &tv)
{
    for (int s = 0; s < tv.numberOfSections(); ++s) {
        const QRectF header = tv.rectForHeaderInSection(s);
        EXPECT_DOUBLE_EQ(tv.rectForRow({s, 0}).top(), header.bottom()) << "section " << s;
    }
}

TEST(EstimatedHeaders, OnlyHeadersOnScreenAreMeasuredTheRestKeepTheEstimate)
{
    std::vector<QStringList> sections;
    for (int i = 0; i < 40; ++i)
        sections.push_back(rows(QStringLiteral("s%1-").arg(i), 2));
    auto model = std::make_shared<HeaderModel>();
    model->sections = sections;
    auto tv = makeHeaderTable(model, 44);

    // 440 points show the first few sections (30 + 2 x 44 each): only their headers were asked for.
    EXPECT_EQ(tv->rectForHeaderInSection(0).height(), 30);
    EXPECT_EQ(tv->rectForHeaderInSection(39).height(), 44);
    EXPECT_LT(model->asked.size(), 6u);
    EXPECT_FALSE(model->asked.count(39));
    expectRowsBelowTheirHeaders(*tv);

    // Scrolling to the end measures what comes on screen there.
    tv->setContentOffset(tv->maximumContentOffset());
    EXPECT_EQ(tv->rectForHeaderInSection(39).height(), 30);
    EXPECT_TRUE(model->asked.count(39));
    expectRowsBelowTheirHeaders(*tv);

    // A batch keeps measured heights of headers that left the screen: what is shown stays put.
    tv->setContentOffset(QPointF(0, 0));
    const double before = tv->rectForRow({39, 0}).top();
    model->sections[39].append(QStringLiteral("new"));
    tv->insertRows({IndexPath{39, 2}}, TableView::RowAnimation::none);
    EXPECT_EQ(tv->rectForHeaderInSection(38).height(), 30);
    EXPECT_DOUBLE_EQ(tv->rectForRow({39, 0}).top(), before);
    expectRowsBelowTheirHeaders(*tv);
}

TEST(EstimatedHeaders, WithoutAnEstimateEveryHeaderIsMeasuredAtLoad)
{
    std::vector<QStringList> sections;
    for (int i = 0; i < 40; ++i)
        sections.push_back(rows(QStringLiteral("s%1-").arg(i), 2));
    auto model = std::make_shared<HeaderModel>();
    model->sections = sections;
    auto tv = makeHeaderTable(model, 0);
    EXPECT_EQ(model->asked.size(), 40u);
    EXPECT_EQ(tv->rectForHeaderInSection(39).height(), 30);
    expectRowsBelowTheirHeaders(*tv);
}

}  // namespace

#include "EstimatedHeaderHeightTests.moc"
