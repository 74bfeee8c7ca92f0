#include "tools/screen-gallery/CountingTransport.h"

namespace gallery {

CountingTransport::CountingTransport(std::shared_ptr<platform::HttpTransport> inner)
    : m_inner(std::move(inner)) {}

void CountingTransport::send(platform::HttpRequest request, Completion completion) {
    ++m_counts->inFlight;
    ++m_counts->sent;
    m_inner->send(std::move(request),
                  [counts = m_counts, completion = std::move(completion)](platform::HttpResult result) {
                      // The answer's own work (decoding, the hop to the main queue) is done before it
                      // stops counting.
                      if (completion)
                          completion(std::move(result));
                      --counts->inFlight;
                  });
}

} // namespace gallery
