#pragma once
// The link between layers and the animation block being run: while a block runs, layers hand every change
// of an animatable value to the current recorder instead of applying it at once.
#include "platform/ui/LayerProperty.h"

#include <memory>
#include <string>

namespace platform {

class Layer;
class LayerAnimation;

class AnimationRecorder {
public:
    virtual ~AnimationRecorder() = default;
    // `shown` is what was on screen before the change, `previous` the old model value, `target` the new one.
    virtual void record(Layer& layer, LayerProperty property, const AnimationValue& shown,
                        const AnimationValue& previous, const AnimationValue& target) = 0;

    // The innermost recorder of this thread, or null outside animation blocks and while actions are disabled.
    static AnimationRecorder* current();
    static void push(AnimationRecorder* recorder);
    static void pop();
};

// Called by layers for every animation added, so an open transaction can wait for them.
void noteAnimationAdded(const std::shared_ptr<LayerAnimation>& animation, const Layer& layer,
                        const std::string& key);

} // namespace platform
