/*
 * Creates accessory images and lays out a settings row's views from left to right in the order
 * given.
 */
#include "ui/cells/settings/SettingsRowLayout.h"

#include <QHBoxLayout>

namespace settingscells {

kit::ImageView *accessoryImageView()
{
    auto *view = new kit::ImageView;
    view->setContentMode(kit::ContentMode::scaleAspectFit);
    view->setFixedSize(20, 20);
    return view;
}

void layoutRow(kit::TableViewCell &cell, const QList<QWidget *> &views)
{
    cell.resize(480, 52);
    kit::View *content = cell.contentView();
    for (QWidget *view : views)
        content->addSubview(view);
    auto *row = new QHBoxLayout(content);
    // In a row 52 high, the margins of 14 leave 24, enough for a 20-point accessory.
    row->setContentsMargins(24, 14, 16, 14);
    row->setSpacing(12);
    // At a content width of 480, one 20-point accessory leaves the title 480 - 24 - 16 - 12 - 20 =
    // 408.
    for (qsizetype i = 0; i < views.size(); ++i)
        row->addWidget(views[i], i == 0 ? 1 : 0, Qt::AlignVCenter);
}

}  // namespace settingscells
