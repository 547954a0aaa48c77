#pragma once

#include <QUrl>

// Whether a task row may open `url`: http and https with a host, mailto with an address.
// Nothing else (file:, javascript:, custom schemes) is opened.
bool isOpenableLink(const QUrl &url);
