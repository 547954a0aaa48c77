// Our own work per frame for a long table: reloading 10,000 rows, and scrolling by a
// page (cells leave, come back from the pool and are filled again).
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableView.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

// Registered through a nib: a class without a meta-object of its own has no name to register by.
class BenchCell : public kit::TableViewCell {
public:
    BenchCell()
    {
        label = new kit::Label;
        contentView()->addSubview(label);
    }
    kit::Label *label;
};

// One object plays both roles: as data source it gives the row count and fills cells, as delegate
// it gives the heights.
class Rows : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit Rows(int count, bool fixedHeight) : count_(count), fixed_(fixedHeight) {}
    int numberOfRowsInSection(kit::TableView &, int) override { return count_; }
    kit::TableViewCell *cellForRowAt(kit::TableView &tv, const kit::IndexPath &p) override
    {
        // The cast is unchecked, so it holds only while the factory registered under "BenchCell"
        // makes a BenchCell; change the two together.
        auto *cell = static_cast<BenchCell *>(tv.dequeueReusableCell(QStringLiteral("BenchCell"), p));
        cell->label->setText(QStringLiteral("Task %1").arg(p.row));
        return cell;
    }
    // The flag picks the case measured: 44 for every row, or automaticDimension, which leaves the
    // height to the table.
    double heightForRowAt(kit::TableView &, const kit::IndexPath &) override { return fixed_ ? 44 : automaticDimension; }

private:
    int count_;
    bool fixed_;
};

struct Table {
    explicit Table(bool fixedHeight)
    {
        rows = std::make_shared<Rows>(10000, fixedHeight);
        view.setDataSource(rows);
        view.setDelegate(rows);
        view.resize(400, 800);
        view.show();
    }
    // Declared before the view, so it is destroyed after it and the view never outlives its data
    // source.
    std::shared_ptr<Rows> rows;
    kit::TableView view;
};

void BM_ReloadTenThousandRows(benchmark::State &state)
{
    // Arg(1) gives fixed heights and Arg(0) self-sizing rows, matching the label set below.
    Table table(state.range(0) != 0);
    // Both registrations use the identifier that cellForRowAt dequeues by, and come before the
    // first explicit reload.
    kit::NibRegistry::shared().registerNib(QStringLiteral("BenchCell"), [] { return new BenchCell; });
    table.view.registerNib(kit::Nib::named(QStringLiteral("BenchCell")), QStringLiteral("BenchCell"));
    for (auto _ : state) {
        table.view.reloadData();
        benchmark::DoNotOptimize(table.view.contentSize());
    }
    state.SetLabel(state.range(0) ? "fixed heights" : "self-sizing");
}
BENCHMARK(BM_ReloadTenThousandRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ScrollOnePage(benchmark::State &state)
{
    Table table(true);
    kit::NibRegistry::shared().registerNib(QStringLiteral("BenchCell"), [] { return new BenchCell; });
    table.view.registerNib(kit::Nib::named(QStringLiteral("BenchCell")), QStringLiteral("BenchCell"));
    table.view.reloadData();
    const double page = table.view.viewportSize().height();
    for (auto _ : state) {
        QPointF next = table.view.contentOffset() + QPointF(0, page);
        // Starts again from the top instead of stopping at the end, so iterations keep moving. If
        // the viewport is 800 high and the content 10,000 * 44 = 440,000, the largest offset is
        // 439,200: the step from 438,400 reaches it and becomes 0.
        if (next.y() >= table.view.maximumContentOffset().y())
            next.setY(0);
        table.view.setContentOffset(next);
        benchmark::DoNotOptimize(table.view.visibleCells().size());
    }
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this must come first. A
    // non-empty value from the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
