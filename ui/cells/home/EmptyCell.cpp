/*
 * Registers a factory for a blank cell of 160 by 48, with no outlets to set.
 */
#include "ui/cells/home/EmptyCell.h"

#include "platform/kit/views/NibRegistry.h"

void EmptyCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("EmptyCell"), [] {
        auto *cell = new EmptyCell;
        cell->resize(160, 48);
        return cell;
    });
}
