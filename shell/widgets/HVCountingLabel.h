#pragma once
// A label whose number runs from a start value to an end value over a given time along an easing
// curve, re-formatted at every step (30 steps a second on the main run loop). The product page, the
// trade-in offer and the rewards search roll prices and point values up with it.
//
// Formatting, the first rule that applies: the attributed format block, the format block, the
// number formatter, else the printf-style `format` ("%f" when none). The format's one conversion
// decides the value's type: an integer conversion (%d, %i) shows the value cut toward zero, a
// floating one (%f, %e, %g, %a) the value itself; any other format (none or several conversions, or
// one of another kind) shows the plain number, as "%f" would.
//
// A new count stops a count still running; the timer holds the label weakly. The completion block
// runs once, when a count reaches its end, and is then cleared.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "shell/widgets/UILabelCounter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class NumberFormatter;
class Timer;
} // namespace platform

// The curve of the next count (the `method` of the label).
enum CountingMethod : int {
    CountingMethodEaseInOut = 0, // a new label's
    CountingMethodEaseIn = 1,
    CountingMethodEaseOut = 2,
    CountingMethodLinear = 3,
};

class HVCountingLabel : public platform::Label {
public:
    static constexpr double kDefaultDuration = 2.0;
    static constexpr float kEasingRate = 3.0f;
    // The step interval as the single-precision value it has always been (0.033333335 s).
    static constexpr double kStepInterval = static_cast<double>(1.0f / 30.0f);

    using FormatBlock = std::function<std::string(float value)>;
    using AttributedFormatBlock = std::function<platform::AttributedString(float value)>;
    using CompletionBlock = std::function<void()>;

    HVCountingLabel();
    explicit HVCountingLabel(const platform::Rect& frame);
    ~HVCountingLabel() override;
    std::string className() const override { return "HVCountingLabel"; }

    // Counts over 2 seconds.
    void countFrom(float startValue, float endValue);
    // A duration of 0 (or one that is negative or not a number) shows the end value at once and runs
    // the completion block, with no timer.
    void countFrom(float startValue, float endValue, double duration);
    void setTextValue(float value);
    void runCompletionBlock();
    // Whether a count is running.
    bool isCounting() const;

    const std::optional<std::string>& format() const { return m_format; }
    void setFormat(std::optional<std::string> format) { m_format = std::move(format); }
    const std::shared_ptr<platform::NumberFormatter>& numberFormatter() const { return m_numberFormatter; }
    void setNumberFormatter(std::shared_ptr<platform::NumberFormatter> formatter) {
        m_numberFormatter = std::move(formatter);
    }
    int method() const { return m_method; }
    void setMethod(int method) { m_method = method; }
    const FormatBlock& formatBlock() const { return m_formatBlock; }
    void setFormatBlock(FormatBlock block) { m_formatBlock = std::move(block); }
    const AttributedFormatBlock& attributedFormatBlock() const { return m_attributedFormatBlock; }
    void setAttributedFormatBlock(AttributedFormatBlock block) { m_attributedFormatBlock = std::move(block); }
    const CompletionBlock& completionBlock() const { return m_completionBlock; }
    void setCompletionBlock(CompletionBlock block) { m_completionBlock = std::move(block); }

    float startingValue() const { return m_startingValue; }
    float destinationValue() const { return m_destinationValue; }
    double progress() const { return m_progress; }
    double lastUpdate() const { return m_lastUpdate; }
    double totalTime() const { return m_totalTime; }
    float easingRate() const { return m_easingRate; }
    const std::shared_ptr<UILabelCounter>& counter() const { return m_counter; }
    void setCounter(std::shared_ptr<UILabelCounter> counter) { m_counter = std::move(counter); }

    // The text `format` gives `value` under the rules above.
    static std::string formattedValue(const std::string& format, float value);

private:
    void updateValue(platform::Timer& timer);
    void stopTimer();

    std::optional<std::string> m_format;
    std::shared_ptr<platform::NumberFormatter> m_numberFormatter;
    int m_method = CountingMethodEaseInOut;
    FormatBlock m_formatBlock;
    AttributedFormatBlock m_attributedFormatBlock;
    CompletionBlock m_completionBlock;
    float m_startingValue = 0;
    float m_destinationValue = 0;
    double m_progress = 0;
    double m_lastUpdate = 0;
    double m_totalTime = 0;
    float m_easingRate = 0;
    std::shared_ptr<UILabelCounter> m_counter;
    std::shared_ptr<platform::Timer> m_timer;
};
