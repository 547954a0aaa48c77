#pragma once

#include "platform/kit/presentation/BarButtonItem.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>

// One stored property as the accessibility identifiers see it: its name as declared and
// what it holds now (a view, a bar item, or nothing).
struct AccessibleProperty {
    AccessibleProperty(QString label, QWidget *view) : label(std::move(label)), view(view) {}
    template <typename T>
    AccessibleProperty(QString label, const QPointer<T> &view) : label(std::move(label)), view(view.data()) {}
    AccessibleProperty(QString label, kit::BarButtonItemPtr item) : label(std::move(label)), barItem(std::move(item)) {}
    AccessibleProperty(QString label, std::nullptr_t) : label(std::move(label)) {}

    QString label;
    QPointer<QWidget> view;
    kit::BarButtonItemPtr barItem;
};
