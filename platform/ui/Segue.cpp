/*
 * Carries out the two built-in animated transitions: a push goes onto the source's navigation
 * controller, and a modal segue presents the destination from the source.
 */
#include "platform/ui/Segue.h"

#include "platform/ui/NavigationController.h"

namespace platform {

Segue::Segue(std::string identifier, std::shared_ptr<ViewController> source,
             std::shared_ptr<ViewController> destination)
    : m_identifier(std::move(identifier)), m_source(std::move(source)),
      m_destination(std::move(destination)) {}

void PushSegue::perform() {
    // A source without a navigation controller presents the destination modally instead.
    if (auto nav = sourceViewController()->navigationController())
        nav->pushViewController(destinationViewController(), true);
    else
        sourceViewController()->presentViewController(destinationViewController(), true);
}

void ModalSegue::perform() {
    sourceViewController()->presentViewController(destinationViewController(), true);
}

} // namespace platform
