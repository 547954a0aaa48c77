#pragma once

class TitleSubtitleCell;

class TitleSubtitleCellDelegate {
public:
    virtual ~TitleSubtitleCellDelegate() = default;
    virtual void didTapButton(TitleSubtitleCell &cell) = 0;
};
