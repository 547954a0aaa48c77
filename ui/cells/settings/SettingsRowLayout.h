#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/lists/TableViewCell.h"

#include <QList>

// The nib layout of a settings row: the views side by side in the content view, the first
// taking the spare width. The content view's layout gives the row its height.
namespace settingscells {

kit::ImageView *accessoryImageView();
void layoutRow(kit::TableViewCell &cell, const QList<QWidget *> &views);

}  // namespace settingscells
