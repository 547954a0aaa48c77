#include "ui/taskrow/TaskRowWarmUp.h"

#include "platform/dispatch/Queue.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/views/Nib.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/ListHeaderView.h"

#include <QImage>
#include <QPainter>

#include <array>

bool TaskRowWarmUp::warmNextFace()
{
    // The glyphs of the faces of a list's rows and header, measured and drawn at each quarter of
    // a pixel a glyph can start at: one face at one quarter per call, each about a millisecond.
    static int warmed = 0;
    const std::array<kit::Font, 3> faces{CheckCell::titleFont(), CheckCell::smallFont(), ListHeaderView::titleFont()};
    constexpr int quarters = 4;
    if (warmed >= int(faces.size()) * quarters)
        return false;
    QString sample;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        sample += QChar(c);
    QImage canvas(1600, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(faces[std::size_t(warmed / quarters)].qfont());
    painter.drawText(QPointF((warmed % quarters) / double(quarters), 30), sample);
    ++warmed;
    return warmed < int(faces.size()) * quarters;
}

int TaskRowWarmUp::keepSomeSpares(int atMostNow)
{
    // Nothing to build ahead where no row nib is registered (a program without task rows).
    if (!kit::NibRegistry::shared().hasNib(QStringLiteral("CheckCell")))
        return 0;
    return kit::TableView::keepSpareCells(kit::Nib::named(QStringLiteral("CheckCell")), spareCount, atMostNow,
                                          [](kit::TableViewCell &cell) {
                                              if (auto *row = dynamic_cast<CheckCell *>(&cell))
                                                  row->readyAsShown();
                                          });
}

void TaskRowWarmUp::keepSpares()
{
    keepSomeSpares(spareCount);
    while (warmNextFace()) {}
}

void TaskRowWarmUp::keepSparesSoon(double delay)
{
    // The rows first, then the glyphs, each turn doing one or the other.
    dispatch::Queue::main().asyncAfter(delay, [] {
        if (keepSomeSpares(sparesPerTurn) > 0 || warmNextFace())
            keepSparesSoon(secondsBetweenSpares);
    });
}
