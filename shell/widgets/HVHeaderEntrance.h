#pragma once
// The entrance of a section header coming into view while the list rests: it fades in, and each
// header shown below the top of the list comes a tenth of a second after the one before it (0.99 s
// from the tenth on), so that a fresh list's headers arrive one after another from the top. A
// header at the top starts a new run. While the customer's finger moves the list, headers simply
// appear and the run starts again.
namespace platform {
class TableView;
class View;
} // namespace platform

namespace HVHeaderEntrance {

// `headerDelay`: the screen's count of headers in the current run.
void fadeIn(int& headerDelay, platform::TableView& table, platform::View& header, double duration);

} // namespace HVHeaderEntrance
