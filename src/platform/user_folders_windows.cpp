// The user's folders on Windows, the known folders of the shell: the roaming application data
// (where SDL's pref path lies too) and Pictures.
#include "platform/user_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/windows_text.h"

namespace {

std::string knownFolder(REFKNOWNFOLDERID which, const char* own)
{
    PWSTR path = nullptr;
    std::string folder;
    if (::SHGetKnownFolderPath(which, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path != nullptr && path[0] != L'\0')
        folder = utf8Of(path) + "\\" + own;
    ::CoTaskMemFree(path);
    return folder;
}

}  // namespace

std::string playerFolder() { return knownFolder(FOLDERID_RoamingAppData, "brickfall"); }

std::string screenshotFolder()
{
    const std::string pictures = knownFolder(FOLDERID_Pictures, "brickfall");
    if (!pictures.empty())
        return pictures;
    const std::string player = playerFolder();
    return player.empty() ? player : player + "\\screenshots";
}
