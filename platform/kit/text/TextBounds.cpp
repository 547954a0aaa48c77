#include "platform/kit/text/TextBounds.h"

namespace kit::TextBounds {

QString forLayout(const QString &text, int maxCharacters)
{
    const qsizetype size = text.size();
    // Short texts with no more marks than allowed are the common case: returned as they are.
    if (size <= maxCharacters) {
        int marks = 0;
        bool tooMany = false;
        for (const QChar c : text) {
            marks = c.isMark() ? marks + 1 : 0;
            if (marks > kMostMarksPerCharacter) {
                tooMany = true;
                break;
            }
        }
        if (!tooMany)
            return text;
    }
    QString kept;
    kept.reserve(std::min<qsizetype>(size, qsizetype(maxCharacters) * 2 + 1));
    int characters = 0;
    int marks = 0;
    bool cut = false;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        char32_t code = c.unicode();
        qsizetype units = 1;
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        }
        const bool mark = QChar::isMark(code);
        if (mark && characters > 0) {
            if (++marks > kMostMarksPerCharacter) {
                cut = true;
                i += units - 1;
                continue;
            }
        } else {
            if (characters == maxCharacters) {
                cut = true;
                break;
            }
            ++characters;
            marks = 0;
        }
        kept.append(text.mid(i, units));
        i += units - 1;
    }
    if (cut)
        kept.append(QChar(0x2026));
    return kept;
}

}  // namespace kit::TextBounds
