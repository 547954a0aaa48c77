// Headers nearly every widget file of ours reads, parsed once per library.
#pragma once

#include "Core.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointer>
#include <QWidget>
