#pragma once
// What the product page's embedded tab container asks of the page: room for the tab shown.
class HVSegmentDelegate {
public:
    virtual ~HVSegmentDelegate() = default;
    virtual void updateContainterSize(float height) = 0;
    // `state` true: the tab content is about to collapse; false: about to expand.
    virtual void segmentContainerNeedsResize(int height, bool state) = 0;
    virtual void segmentControllerPushingViewController() = 0;
};
