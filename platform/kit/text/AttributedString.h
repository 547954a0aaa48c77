#pragma once

#include "platform/kit/text/TextAttributes.h"
#include "platform/kit/application/UserInterfaceStyle.h"

#include <QString>

#include <vector>

namespace kit {

// Text with attributes on ranges (UTF-16 offsets). Later ranges win where they overlap.
class AttributedString {
public:
    struct Run {
        qsizetype location = 0;
        qsizetype length = 0;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(QString string, const TextAttributes &attributes = {});

    const QString &string() const { return string_; }
    qsizetype length() const { return string_.size(); }
    const std::vector<Run> &runs() const { return runs_; }

    void addAttributes(const TextAttributes &attributes, qsizetype location, qsizetype length);
    void append(const AttributedString &other);

    // The attributes in force at one position, merged.
    TextAttributes attributesAt(qsizetype index) const;
    // Markup for Qt's rich-text renderer; the text itself is always escaped.
    QString toHtml(UserInterfaceStyle style) const;

private:
    QString string_;
    std::vector<Run> runs_;
};

}  // namespace kit
