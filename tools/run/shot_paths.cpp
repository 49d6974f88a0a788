// The shot files a script may name, checked before the run: a shared script must not reach out of
// the folder its shots go to.
#include "shot_paths.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/message_text.h"

namespace {

constexpr std::size_t kLongestNameShown = 60;

// Empty when `file` may be written below `folder`, else what is wrong with it.
std::string problemOf(const std::string& folder, const std::string& file)
{
    if (file.front() == '/' || file.front() == '\\' || pathOf(file).has_root_name())
        return "is an absolute path; a shot goes below the folder of the shots";
    // A backslash separates folders on some hosts: a '..' between backslashes is refused everywhere.
    for (std::size_t start = 0; start <= file.size();) {
        const std::size_t end = std::min(file.find_first_of("/\\", start), file.size());
        if (file.compare(start, end - start, "..") == 0)
            return "leads out of the folder of the shots through '..'";
        start = end + 1;
    }
    if (file.back() == '/')
        return "names a folder, not a file";
    std::string_view rest = file;
    std::string path = folder.empty() ? "." : folder;
    const std::string top = hostRealPath(path);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        const bool last = slash == std::string_view::npos;
        rest = last ? std::string_view{} : rest.substr(slash + 1);
        if (component == "..")
            return "leads out of the folder of the shots through '..'";
        if (component.empty() || component == ".") {
            if (last)
                return "names a folder, not a file";
            continue;
        }
        path += '/';
        path += component;
        std::error_code missing;
        const std::filesystem::file_status about = std::filesystem::symlink_status(pathOf(path), missing);
        if (top.empty() || missing || !std::filesystem::exists(about))
            return {};  // nothing there yet: the shot makes the file, or fails as a missing folder does
        if (last) {
            if (std::filesystem::is_symlink(about))
                return "is a symbolic link; a shot replaces only a regular file";
            if (std::filesystem::is_directory(about))
                return "names a folder, not a file";
            if (!std::filesystem::is_regular_file(about))
                return "is not a regular file";
        } else if (std::filesystem::is_symlink(about) && !hostPathIsWithin(hostRealPath(path), top)) {
            return "leads out of the folder of the shots through a symbolic link";
        }
    }
    return {};
}

}  // namespace

std::string shotPathIn(const std::string& folder, const std::string& file)
{
    return folder.empty() ? file : folder + "/" + file;
}

bool checkShotPaths(const Script& script, const std::string& folder, ScriptError& error)
{
    for (const ScriptShot& shot : script.shots) {
        const std::string problem = problemOf(folder, shot.file);
        if (!problem.empty()) {
            error = {shot.lineNumber, "shot '" + messageText(shot.file, kLongestNameShown) + "' " + problem};
            return false;
        }
    }
    return true;
}
