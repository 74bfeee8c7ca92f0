#pragma once
// A transition from one screen to another by identifier. The source's prepareForSegue runs before
// perform(), while the destination's view is not loaded yet. Push and modal segues are built in;
// screens register their own subclasses (a cross-fade) through the scene registry.
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class ViewController;

class SegueNotFound : public std::runtime_error {
public:
    explicit SegueNotFound(const std::string& identifier)
        : std::runtime_error("no segue with identifier '" + identifier + "'") {}
};

class Segue {
public:
    Segue(std::string identifier, std::shared_ptr<ViewController> source,
          std::shared_ptr<ViewController> destination);
    virtual ~Segue() = default;

    const std::string& identifier() const { return m_identifier; }
    const std::shared_ptr<ViewController>& sourceViewController() const { return m_source; }
    const std::shared_ptr<ViewController>& destinationViewController() const { return m_destination; }
    virtual void perform() = 0;

private:
    std::string m_identifier;
    std::shared_ptr<ViewController> m_source;
    std::shared_ptr<ViewController> m_destination;
};

// Pushes onto the source's navigation controller (animated).
class PushSegue : public Segue {
public:
    using Segue::Segue;
    void perform() override;
};

// Presents modally from the source (animated).
class ModalSegue : public Segue {
public:
    using Segue::Segue;
    void perform() override;
};

} // namespace platform
