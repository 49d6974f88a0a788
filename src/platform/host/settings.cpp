// The settings file: parsing and the default text.
#include "platform/host/settings.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "platform/message_text.h"

namespace host {

namespace {

// Reads the settings text into a Settings and supplies a default text. parseSettings walks the
// text line by line, keeps the current section, and hands section.name and the value to apply,
// which checks the value and sets one field. A line that cannot be used adds a problem with its
// line number and changes no field, so reading goes on and the field keeps its earlier value. The
// numeric limits of the settings also stand as text in apply's messages and in
// defaultSettingsText, so all three change together.
constexpr double kMinSensitivity = 0.05;
constexpr double kMaxSensitivity = 20.0;
constexpr double kMinStickSpeed = 0.1;
constexpr double kMaxStickSpeed = 10.0;
constexpr double kMaxStickDeadZone = 0.9;
constexpr std::size_t kLongestTextShown = 60;

// The result is a view into text, not a copy, so it lasts only as long as that buffer. The
// carriage return counts as blank, which lets files with CRLF line ends parse like others.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Only A to Z change, whatever the locale; other bytes, such as those of UTF-8 letters, pass
// through.
std::string lowered(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// Text of the file in a message: escaped, and a long line cut.
std::string shown(std::string_view text) { return messageText(text, kLongestTextShown); }

// out is written only on success, so apply can pass a field of Settings directly: a bad word
// leaves it as it was.
bool parseBool(std::string_view value, bool& out)
{
    const std::string v = lowered(value);
    if (v == "true" || v == "yes" || v == "on" || v == "1") {
        out = true;
        return true;
    }
    if (v == "false" || v == "no" || v == "off" || v == "0") {
        out = false;
        return true;
    }
    return false;
}

bool parseNumber(std::string_view value, double& out)
{
    // In the classic locale, so that the decimal point does not depend on the user's (the
    // WebAssembly build's C++ library has no std::from_chars for double). It may read "nan" and
    // "inf" too, which no setting means.
    std::istringstream in{std::string(value)};
    in.imbue(std::locale::classic());
    double parsed = 0.0;
    in >> std::noskipws >> parsed;
    // The whole value must be the number: 1.5x leaves x unread and is refused, and so is an empty
    // value.
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(parsed))
        return false;
    out = parsed;
    return true;
}

// Applies one setting; returns the problem, or an empty string.
std::string apply(Settings& s, const std::string& key, std::string_view value)
{
    const std::string v = lowered(value);
    const auto badBool = [&] { return "'" + shown(value) + "' is not true or false for " + key; };
    if (key == "display.fullscreen")
        return parseBool(value, s.fullscreen) ? std::string() : badBool();
    if (key == "display.integer_scaling")
        return parseBool(value, s.integerScaling) ? std::string() : badBool();
    if (key == "display.vsync")
        return parseBool(value, s.vsync) ? std::string() : badBool();
    if (key == "game.pause_when_inactive")
        return parseBool(value, s.pauseWhenInactive) ? std::string() : badBool();
    if (key == "game.realtime_ticks")
        return parseBool(value, s.realtimeTicks) ? std::string() : badBool();
    if (key == "display.aspect") {
        if (v == "4:3")
            s.aspect = Aspect::FourThree;
        else if (v == "square")
            s.aspect = Aspect::Square;
        else if (v == "stretch")
            s.aspect = Aspect::Stretch;
        else
            return "'" + shown(value) + "' is not 4:3, square or stretch for " + key;
        return {};
    }
    if (key == "display.scaling") {
        if (v == "sharp")
            s.scaling = Scaling::Sharp;
        else if (v == "nearest")
            s.scaling = Scaling::Nearest;
        else if (v == "linear")
            s.scaling = Scaling::Linear;
        else
            return "'" + shown(value) + "' is not sharp, nearest or linear for " + key;
        return {};
    }
    if (key == "mouse.sensitivity") {
        // The number goes through a local, so one out of range never reaches the field. Both
        // limits are allowed: 20 passes, 20.5 does not.
        double number = 0.0;
        if (!parseNumber(value, number) || number < kMinSensitivity || number > kMaxSensitivity)
            return "'" + shown(value) + "' is not a number from 0.05 to 20 for " + key;
        s.mouseSensitivity = number;
        return {};
    }
    if (key == "gamepad.gamepad")
        return parseBool(value, s.gamepad) ? std::string() : badBool();
    if (key == "gamepad.stick_speed") {
        double number = 0.0;
        if (!parseNumber(value, number) || !(number >= kMinStickSpeed && number <= kMaxStickSpeed))
            return "'" + shown(value) + "' is not a number from 0.1 to 10 for " + key;
        s.stickSpeed = number;
        return {};
    }
    if (key == "gamepad.stick_dead_zone") {
        double number = 0.0;
        // Zero passes here, and so does 0.9; 0.95 is refused.
        if (!parseNumber(value, number) || !(number >= 0.0 && number <= kMaxStickDeadZone))
            return "'" + shown(value) + "' is not a number from 0 to 0.9 for " + key;
        s.stickDeadZone = number;
        return {};
    }
    if (key == "game.record") {
        if (v == "last")
            s.recordLast = true;
        else if (v == "off")
            s.recordLast = false;
        else
            return "'" + shown(value) + "' is not last or off for " + key;
        return {};
    }
    if (key == "game.replay_speed") {
        // Just these four one-character words pass, so the first character gives the speed: '4' -
        // '0' is 4. Forms such as 04 or 2.0 are refused.
        if (v == "1" || v == "2" || v == "4" || v == "8")
            s.replaySpeed = v[0] - '0';
        else
            return "'" + shown(value) + "' is not 1, 2, 4 or 8 for " + key;
        return {};
    }
    if (key == "screenshots.folder") {
        // Taken from value, not from the lowered v, because case can matter in a path. Empty is
        // accepted.
        s.screenshotFolder = std::string(value);
        return {};
    }
    // Names under no section or an unknown one end here too, as .vsync or ?.vsync.
    return "unknown setting " + shown(key);
}

// name must be in lower case already. A section given keys in apply must be listed here as well,
// or parseSettings reports its heading and none of its settings is reached.
bool knownSection(std::string_view name)
{
    return name == "display" || name == "mouse" || name == "gamepad" || name == "game" || name == "screenshots";
}

}  // namespace

Settings parseSettings(std::string_view text, std::vector<SettingsProblem>& problems)
{
    // Starts from the defaults of Settings; each good line overwrites a field, so the last good
    // one wins when a setting is repeated.
    Settings settings;
    std::string section;
    int lineNumber = 0;
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline gives npos: the substr above took all that was left, and
        // the empty text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // The closing bracket is dropped only if it is there: [ Display ] gives display. A
            // lone [ gives an empty name, as its length comes to 0.
            const std::string name = lowered(trimmed(line.substr(1, line.size() - 1 - (line.back() == ']'))));
            if (line.back() != ']' || !knownSection(name)) {
                problems.push_back({lineNumber, "unknown section " + shown(line)});
                // No key begins with this, so settings after a bad heading are reported instead of
                // landing in the section before it.
                section = "?";
            } else {
                section = name;
            }
            continue;
        }
        // The first = divides the line, so a value may hold more of them: folder = a=b gives a=b.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back({lineNumber, "not a setting (name = value): " + shown(line)});
            continue;
        }
        const std::string key = section + "." + lowered(trimmed(line.substr(0, equals)));
        // A ; or # after the value does not start a comment: vsync = true ; note is reported as a
        // bad value.
        const std::string problem = apply(settings, key, trimmed(line.substr(equals + 1)));
        if (!problem.empty())
            problems.push_back({lineNumber, problem});
    }
    return settings;
}

// Every name must stand under the section that apply expects, since the two join into the key:
// vsync under [display] is display.vsync. parseSettings reads this text without a problem, and a
// changed name or value has to keep that so.
std::string defaultSettingsText()
{
    return "; brickfall's settings. A line is name = value; a line starting with ; or # is a comment.\n"
           "; A setting that is missing or cannot be read takes its default.\n"
           "\n"
           "[display]\n"
           "; Start in fullscreen (Alt+Enter and F11 switch at any time): true or false.\n"
           "fullscreen = false\n"
           "; 4:3 as on a VGA monitor (pixels 1.2 times as tall as wide), square pixels, or stretch.\n"
           "aspect = 4:3\n"
           "; sharp (crisp pixels, smooth edges), nearest or linear.\n"
           "scaling = sharp\n"
           "; Scale by whole multiples only: true or false.\n"
           "integer_scaling = false\n"
           "; Wait for the display's refresh when showing a frame: true or false.\n"
           "vsync = true\n"
           "\n"
           "[mouse]\n"
           "; How far the paddle goes for a given motion of the mouse: 0.05 to 20.\n"
           "sensitivity = 1.0\n"
           "\n"
           "[gamepad]\n"
           "; Play with a gamepad too (left stick or d-pad, A to launch; hold Back to quit): true or false.\n"
           "gamepad = true\n"
           "; How fast the stick pushed all the way moves the paddle, in screen widths a second: 0.1 to 10.\n"
           "stick_speed = 1.0\n"
           "; How far the stick moves before the paddle does, as a share of its travel: 0 to 0.9.\n"
           "stick_dead_zone = 0.2\n"
           "\n"
           "[game]\n"
           "; Freeze the game while its window is in the background or minimised: true or false.\n"
           "pause_when_inactive = true\n"
           "; Ask the system for real-time priority for the game's 200 Hz tick, so that it keeps its pace\n"
           "; on a busy machine (a raised priority where that is not granted): true or false.\n"
           "realtime_ticks = true\n"
           "; last: every game is recorded into the recordings folder in the user's data folder, the\n"
           "; last 10 kept (brickfall --replay FILE plays one back); off: none is.\n"
           "record = last\n"
           "; How fast brickfall --replay plays at first (keypad + and - change it): 1, 2, 4 or 8.\n"
           "replay_speed = 1\n"
           "\n"
           "[screenshots]\n"
           "; Where F12 writes its pictures; empty for the screenshots folder in the user's data folder.\n"
           "folder =\n";
}

}  // namespace host
