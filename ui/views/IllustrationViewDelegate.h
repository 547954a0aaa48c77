#pragma once

// The owner of an empty-state view with a button.
class IllustrationViewDelegate {
public:
    virtual ~IllustrationViewDelegate() = default;
    virtual void didTapButton() = 0;
};
