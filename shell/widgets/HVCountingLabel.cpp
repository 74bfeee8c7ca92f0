/*
 * Formats numbers for the counting label and drives its count. formattedValue accepts a printf
 * format only if readConversion finds exactly one well-formed conversion. It then prints through
 * printed as a long long or a double, and otherwise falls back to plainNumber. countFrom stores
 * the range and duration, picks the easing counter and starts a repeating timer. On each tick,
 * updateValue adds the elapsed time, eases the fraction and sets the text; the tick that reaches
 * the total stops the timer and runs the completion block.
 */
#include "shell/widgets/HVCountingLabel.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/RunLoop.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kDefaultFormat = "%f";
// Widths and precisions beyond two digits are not formats anyone means.
constexpr std::size_t kMaxDigits = 2;

// Calls snprintf twice: first with no buffer to learn the length, then into a buffer one longer
// for the terminator. A negative or zero length gives an empty string.
std::string printed(const std::string& format, auto value) {
    const int length = std::snprintf(nullptr, 0, format.c_str(), value);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), value);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The fallback text is "%f" of the value, so 1250 gives "1250.000000".
std::string plainNumber(float value) {
    return printed(kDefaultFormat, static_cast<double>(value));
}

// One conversion of a printf format, rebuilt with the length modifier its value needs.
struct Conversion {
    std::size_t start = 0;
    std::size_t end = 0; // one past the conversion character
    std::string flagsWidthPrecision;
    char type = 0;
};

// Reads the conversion at `format[start]` ('%'); false when it is malformed or too wide.
bool readConversion(std::string_view format, std::size_t start, Conversion& conversion) {
    // Example "%05.2f": the flag run takes "0", the width "5" and the precision "2", and type is
    // 'f', so flagsWidthPrecision becomes "05.2". In "%100d", take counts 3 width digits, which is
    // more than kMaxDigits, so the conversion is refused.
    std::size_t i = start + 1;
    // Consumes up to limit characters from allowed and returns how many it took. The digit runs
    // allow one more than kMaxDigits, so an overlong run shows up as a count above it.
    const auto take = [&](std::string_view allowed, std::size_t limit) {
        const std::size_t from = i;
        while (i < format.size() && allowed.find(format[i]) != std::string_view::npos && i - from < limit)
            ++i;
        return i - from;
    };
    take("-+ #0'", 8);
    if (take("0123456789", kMaxDigits + 1) > kMaxDigits)
        return false;
    if (i < format.size() && format[i] == '.') {
        ++i;
        if (take("0123456789", kMaxDigits + 1) > kMaxDigits)
            return false;
    }
    const std::size_t modifiersStart = i;
    // Length modifiers are skipped but left out of flagsWidthPrecision, because formattedValue
    // supplies its own; "%ld" is therefore printed as "%lld".
    take("hlLqjzt", 2);
    if (i >= format.size())
        return false;
    conversion.start = start;
    conversion.end = i + 1;
    conversion.flagsWidthPrecision = std::string(format.substr(start + 1, modifiersStart - start - 1));
    // The type is not checked here. "%*d" yields type '*', which formattedValue turns into the
    // plain number.
    conversion.type = format[i];
    return true;
}

} // namespace

HVCountingLabel::HVCountingLabel() : HVCountingLabel(platform::Rect()) {}

HVCountingLabel::HVCountingLabel(const platform::Rect& frame) : Label(frame) {}

HVCountingLabel::~HVCountingLabel() {
    stopTimer();
}

void HVCountingLabel::countFrom(float startValue, float endValue) {
    countFrom(startValue, endValue, kDefaultDuration);
}

void HVCountingLabel::countFrom(float startValue, float endValue, double duration) {
    // Only one count at a time: two timers would step the same values and finish twice as fast.
    stopTimer();
    // The negated test also catches a NaN duration, since every comparison with NaN is false.
    if (!(duration > 0)) {
        setTextValue(endValue);
        runCompletionBlock();
        return;
    }
    m_easingRate = kEasingRate;
    m_startingValue = startValue;
    m_destinationValue = endValue;
    m_progress = 0;
    m_totalTime = duration;
    m_lastUpdate = platform::Clock::shared().monotonicNow();
    if (!m_numberFormatter && !m_format)
        m_format = kDefaultFormat;
    switch (m_method) {
    case CountingMethodEaseInOut:
        m_counter = std::make_shared<UILabelCounterEaseInOut>();
        break;
    case CountingMethodEaseIn:
        m_counter = std::make_shared<UILabelCounterEaseIn>();
        break;
    case CountingMethodEaseOut:
        m_counter = std::make_shared<UILabelCounterEaseOut>();
        break;
    case CountingMethodLinear:
        m_counter = std::make_shared<UILabelCounterLinear>();
        break;
    default:
        // Another value keeps the curve held; with none held yet, a new label's curve.
        if (!m_counter)
            m_counter = std::make_shared<UILabelCounterEaseInOut>();
        break;
    }
    m_counter->setRate(kEasingRate);
    // shared_from_this requires the label to be owned by a shared_ptr. The timer holds only a weak
    // pointer and invalidates itself on the first tick after the label is gone.
    std::weak_ptr<HVCountingLabel> weakSelf = std::static_pointer_cast<HVCountingLabel>(shared_from_this());
    m_timer = platform::Timer::scheduledTimer(kStepInterval, true, [weakSelf](platform::Timer& timer) {
        if (auto self = weakSelf.lock())
            self->updateValue(timer);
        else
            timer.invalidate();
    });
}

void HVCountingLabel::updateValue(platform::Timer& timer) {
    const double now = platform::Clock::shared().monotonicNow();
    // Progress counts elapsed time, not ticks, so late ticks catch up and a 2 s count still ends
    // after about 2 s.
    m_progress += now - m_lastUpdate;
    m_lastUpdate = now;
    if (m_progress >= m_totalTime) {
        timer.invalidate();
        if (m_timer.get() == &timer)
            m_timer.reset();
        // Clamping to exactly the total makes the fraction 1 and makes the equality below true on
        // this tick only, so the completion block runs once.
        m_progress = m_totalTime;
    }
    const float fraction = static_cast<float>(m_progress / m_totalTime);
    // Without a counter the eased fraction is 0, and the label shows the start value.
    const float eased = m_counter ? m_counter->update(fraction) : 0.0f;
    setTextValue(m_startingValue + eased * (m_destinationValue - m_startingValue));
    if (m_progress == m_totalTime)
        runCompletionBlock();
}

void HVCountingLabel::stopTimer() {
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

bool HVCountingLabel::isCounting() const {
    return m_timer && m_timer->isValid();
}

void HVCountingLabel::setTextValue(float value) {
    if (m_attributedFormatBlock)
        setAttributedText(m_attributedFormatBlock(value));
    else if (m_formatBlock)
        setText(m_formatBlock(value));
    else if (m_numberFormatter)
        setText(m_numberFormatter->stringFromNumber(value));
    else
        setText(formattedValue(m_format.value_or(kDefaultFormat), value));
}

void HVCountingLabel::runCompletionBlock() {
    // Cleared before it runs: the block may start the next count with a block of its own.
    CompletionBlock block = std::move(m_completionBlock);
    m_completionBlock = nullptr;
    if (block)
        block();
}

std::string HVCountingLabel::formattedValue(const std::string& format, float value) {
    std::optional<Conversion> only;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        Conversion conversion;
        if (only || !readConversion(format, i, conversion))
            return plainNumber(value);
        only = conversion;
        i = conversion.end - 1;
    }
    if (!only)
        return plainNumber(value);
    // The text around the conversion is kept as written, so a "%%" in it still prints as one
    // percent sign.
    const std::string head = format.substr(0, only->start);
    const std::string tail = format.substr(only->end);
    const std::string_view integers = "di";
    const std::string_view floats = "fFeEgGaA";
    if (integers.find(only->type) != std::string_view::npos) {
        // Cut toward zero; a value beyond the integers (or not a number) has no integer to show.
        const double whole = std::trunc(static_cast<double>(value));
        // The 9.0e18 bound lies below the long long limit of about 9.22e18, so the cast never
        // overflows. Example: "%d pts" with -3.9 prints "-3 pts".
        if (!std::isfinite(whole) || std::fabs(whole) >= 9.0e18)
            return plainNumber(value);
        return printed(head + "%" + only->flagsWidthPrecision + "ll" + only->type + tail,
                       static_cast<long long>(whole));
    }
    if (floats.find(only->type) != std::string_view::npos)
        return printed(head + "%" + only->flagsWidthPrecision + only->type + tail,
                       static_cast<double>(value));
    return plainNumber(value);
}
