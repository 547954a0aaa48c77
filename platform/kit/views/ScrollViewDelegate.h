#pragma once

namespace kit {

class ScrollView;

// What a scroll view tells its delegate. A user drag is a wheel or scroll-bar gesture
// on the desktop: it begins with the first movement and ends once the movement stops.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView &scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(ScrollView &scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDragging(ScrollView &scrollView, bool willDecelerate)
    {
        (void)scrollView;
        (void)willDecelerate;
    }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView &scrollView) { (void)scrollView; }
};

}  // namespace kit
