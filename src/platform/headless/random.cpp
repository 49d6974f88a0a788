// The headless generator: values queued by a test or script first, then rand()'s own sequence.
#include "platform/random.h"

#include "platform/headless/machine_state.h"

using headless::machine;

void randomSeed(std::uint16_t seed) { machine().rand.seed(seed); }

std::int16_t randomNext()
{
    auto& m = machine();
    if (!m.queuedRandom.empty()) {
        const std::int16_t value = m.queuedRandom.front();
        m.queuedRandom.pop_front();
        return value;
    }
    return m.rand.next();
}

namespace headless {
void queueRandomValues(const std::vector<std::int16_t>& values)
{
    machine().queuedRandom.insert(machine().queuedRandom.end(), values.begin(), values.end());
}
}  // namespace headless
