#pragma once

namespace kit {

class GestureRecognizer;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer &recognizer)
    {
        (void)recognizer;
        return true;
    }
    // Two recognizers run at once only when one of their delegates allows it.
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer &recognizer, GestureRecognizer &other)
    {
        (void)recognizer, (void)other;
        return false;
    }
};

}  // namespace kit
