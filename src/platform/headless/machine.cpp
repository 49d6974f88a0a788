// Power-on state and the record of events of the headless machine.
#include "platform/headless/machine_state.h"

#include "platform/backend_hooks.h"
#include "platform/host/vga.h"
#include "platform/practice.h"

namespace headless {

MachineState& firstMachine()
{
    static MachineState* const state = new MachineState;
    madeMachine.store(state, std::memory_order_release);
    return *state;
}

void reset()
{
    MachineState& m = machine();
    const std::size_t blocksStillHeld = m.liveBlocks;  // owned by the game's globals, not by the machine
    m = MachineState{};
    m.liveBlocks = blocksStillHeld;
    host::resetVga();
}

}  // namespace headless

void machineNoteFileOpen(std::string_view dosPath, std::string_view mode, bool opened)
{
    using headless::Event;
    headless::recordEvent(
        {opened ? Event::Kind::OpenFile : Event::Kind::FailedOpen, std::string(dosPath) + " " + std::string(mode)});
}

namespace headless {

void recordEvent(Event event)
{
    if (machine().keepEvents)
        machine().events.push_back(std::move(event));
}

const std::vector<Event>& events() { return machine().events; }
void clearEvents() { machine().events.clear(); }
void setKeepEvents(bool keep) { machine().keepEvents = keep; }

}  // namespace headless

// No title to show it in: a scripted run's state lines say what the game does.
void machineShowPracticeGame(bool) {}
