#pragma once

#include <QString>
#include <QUrl>

#include <vector>

// The links a task title may offer: http, https and mailto addresses written out in full.
// Nothing else (file:, javascript:, custom schemes) becomes a link.
std::vector<QUrl> detectTitleLinks(const QString &text);
bool isOpenableLink(const QUrl &url);
