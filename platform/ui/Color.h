#pragma once
// A colour with straight (not premultiplied) components from 0 to 1, or a tiled pattern image.
#include <memory>

namespace platform {

class Image;

class Color {
public:
    Color() = default; // clear
    Color(double r, double g, double b, double a = 1.0) : m_r(r), m_g(g), m_b(b), m_a(a) {}

    static Color fromRGB255(int r, int g, int b, double a = 1.0) {
        return {r / 255.0, g / 255.0, b / 255.0, a};
    }
    static Color withWhite(double white, double a = 1.0) { return {white, white, white, a}; }
    // A colour that tiles the image when it fills an area.
    static Color patternImage(std::shared_ptr<const Image> image);

    static Color clearColor() { return {0, 0, 0, 0}; }
    static Color blackColor() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    static Color redColor() { return {1, 0, 0, 1}; }
    static Color greenColor() { return {0, 1, 0, 1}; }
    static Color blueColor() { return {0, 0, 1, 1}; }
    static Color grayColor() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGrayColor() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color darkGrayColor() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static Color yellowColor() { return {1, 1, 0, 1}; }
    static Color orangeColor() { return {1, 0.5, 0, 1}; }

    double red() const { return m_r; }
    double green() const { return m_g; }
    double blue() const { return m_b; }
    double alpha() const { return m_a; }
    Color withAlpha(double a) const;
    bool isPattern() const { return static_cast<bool>(m_pattern); }
    const std::shared_ptr<const Image>& pattern() const { return m_pattern; }
    bool isClear() const { return !m_pattern && m_a <= 0; }

    // Component-wise blend from a (t = 0) to b (t = 1); a pattern switches at the midpoint.
    static Color interpolate(const Color& a, const Color& b, double t);

    bool operator==(const Color& o) const {
        return m_r == o.m_r && m_g == o.m_g && m_b == o.m_b && m_a == o.m_a && m_pattern == o.m_pattern;
    }

private:
    double m_r = 0, m_g = 0, m_b = 0, m_a = 0;
    std::shared_ptr<const Image> m_pattern;
};

} // namespace platform
