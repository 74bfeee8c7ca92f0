#pragma once
// A spinner of twelve spokes that turns while animating (an endless keyed rotation of its layer), hidden
// when stopped unless told otherwise.
#include "platform/ui/View.h"

namespace platform {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    static constexpr const char* kSpinKey = "spin";

    explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
    std::string className() const override { return "ActivityIndicatorView"; }

    ActivityIndicatorStyle style() const { return m_style; }
    void setStyle(ActivityIndicatorStyle style);
    Color color() const;
    void setColor(std::optional<Color> color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    bool isAnimating() const { return m_animating; }
    void startAnimating();
    void stopAnimating();

    void didMoveToWindow() override;
    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;

private:
    void addSpin();
    ActivityIndicatorStyle m_style;
    std::optional<Color> m_color;
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
};

} // namespace platform
