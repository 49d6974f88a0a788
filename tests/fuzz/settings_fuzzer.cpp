// Arbitrary bytes as the settings file: every setting read stays within what it may be, and every
// line that cannot be read is named once, in order, by its line, in one printable line of words.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/host/settings.h"

namespace {

using namespace host;

// The longest problem: a quoted value of 60 bytes each escaped as \xNN, "...", and the words.
constexpr std::size_t kLongestProblem = 400;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool within(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

bool printable(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7F;
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The file written on the first run reads back as the defaults, without a word.
    std::vector<SettingsProblem> problems;
    const Settings defaults = parseSettings(defaultSettingsText(), problems);
    require(problems.empty() && defaults.mouseSensitivity == Settings{}.mouseSensitivity &&
            defaults.stickDeadZone == Settings{}.stickDeadZone && defaults.screenshotFolder.empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<SettingsProblem> problems;
    const Settings s = parseSettings(text, problems);

    require(within(s.mouseSensitivity, 0.05, 20.0) && within(s.stickSpeed, 0.1, 10.0) &&
            within(s.stickDeadZone, 0.0, 0.9));
    require(s.aspect == Aspect::FourThree || s.aspect == Aspect::Square || s.aspect == Aspect::Stretch);
    require(s.scaling == Scaling::Sharp || s.scaling == Scaling::Nearest || s.scaling == Scaling::Linear);
    // The folder is the value as written, blanks around it left out.
    require(s.screenshotFolder.size() <= size && s.screenshotFolder.find('\n') == std::string::npos);

    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int previous = 0;
    for (const SettingsProblem& problem : problems) {
        require(problem.line > previous && problem.line <= lines);
        require(!problem.message.empty() && problem.message.size() <= kLongestProblem && printable(problem.message));
        previous = problem.line;
    }
    return 0;
}
