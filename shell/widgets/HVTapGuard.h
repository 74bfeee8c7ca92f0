#pragma once
// The first tap wins: a screen whose buttons each lead somewhere takes one tap and ignores the rest until
// it re-arms the guard, when it appears again or when what the tap started could not go on.
class HVTapGuard {
public:
    // True for the first tap since the guard was last armed; it stays pressed after that.
    bool accept() {
        if (m_pressed)
            return false;
        m_pressed = true;
        return true;
    }
    void rearm() { m_pressed = false; }
    bool pressed() const { return m_pressed; }

private:
    bool m_pressed = false;
};
