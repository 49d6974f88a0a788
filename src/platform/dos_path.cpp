// DOS paths as host paths: each component found in any letter case.
#include "platform/dos_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/file_system.h"

namespace {

// Builds a host path from a DOS path one component at a time, asking the file system at each step
// which letter case is really there. hostPathIn and caseVariantsIn both choose through
// matchComponent, so the variant listed first is the entry that opening the path would use.
// hostRealPath and hostPathIsWithin work as a pair: the second compares only text, so its paths
// must already have their links and ".." resolved by the first.
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The name under which `component` exists in `directory` (empty or ending in '/'): itself, else
// the entry that matches it without regard to case (the first in byte order when several do, so
// that the same folder always gives the same file), else itself (a file about to be created).
std::string matchComponent(const std::string& directory, const std::string& component)
{
    // An exact match needs no listing of the folder, and "." and ".." must be settled here since
    // forEachFolderEntry leaves them out.
    if (component == "." || component == ".." || hostPathExists(directory + component))
        return component;
    std::string found;
    forEachFolderEntry(directory, [&](std::string_view name) {
        // Folder entries come in no fixed order, so the smallest name is kept: for "Status.pcx",
        // "STATUS.PCX" wins over "status.pcx", as capitals sort first.
        if (sameIgnoringCase(name, component) && (found.empty() || name < found))
            found = name;
    });
    return found.empty() ? component : found;
}

}  // namespace

std::string hostPathIn(const std::string& directory, std::string_view dosPath)
{
    std::string result = directory;
    std::size_t start = 0;
    if (!dosPath.empty() && (dosPath.front() == '\\' || dosPath.front() == '/')) {
        // An absolute path drops `directory` altogether.
        result = "/";
        start = 1;
    }
    while (start <= dosPath.size()) {
        std::size_t end = dosPath.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = dosPath.size();
        const std::string component(dosPath.substr(start, end - start));
        if (!component.empty()) {
            // An empty result gets no slash, which would turn a relative path into an absolute
            // one.
            if (!result.empty() && result.back() != '/')
                result += '/';
            // The lookup runs in the folder as matched so far: "data\status.pcx" may first become
            // "Data", and the file is then sought in "Data/".
            result += matchComponent(result, component);
        }
        start = end + 1;
    }
    return result;
}

std::string hostRealPath(const std::string& path)
{
    std::error_code error;
    // canonical fails when any part of the path is missing, which gives the empty result.
    const std::filesystem::path resolved = std::filesystem::canonical(pathOf(path.empty() ? "." : path), error);
    return error ? std::string() : resolved.generic_string();
}

bool hostPathIsWithin(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    // The root already ends in its slash, so the test below would look for a second one and refuse
    // "/usr".
    if (folder == "/")
        return true;
    // The character after the prefix must be a slash: "/g/data2" begins with "/g/data" but is not
    // inside it.
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::vector<std::string> caseVariantsIn(const std::string& directory, std::string_view dosPath)
{
    std::string folder = directory;
    std::size_t start = 0;
    while (start < dosPath.size()) {
        std::size_t end = dosPath.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = dosPath.size();
        const std::string component(dosPath.substr(start, end - start));
        start = end + 1;
        // An empty component also covers a leading or doubled separator, so absolute paths give no
        // variants.
        if (component.empty() || component == "." || component == "..")
            return {};
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        std::vector<std::string> variants;
        forEachFolderEntry(folder.empty() ? "." : folder, [&](std::string_view name) {
            if (sameIgnoringCase(name, component))
                variants.push_back(folder + std::string(name));
        });
        const std::string chosen = folder + matchComponent(folder, component);
        if (variants.size() > 1) {
            std::sort(variants.begin(), variants.end());
            // The sort makes the order repeatable; the partition then moves the chosen entry to
            // the front and keeps the others sorted.
            std::stable_partition(variants.begin(), variants.end(), [&](const std::string& v) { return v == chosen; });
            return variants;
        }
        // With at most one match here, the search goes on inside the chosen folder; the first
        // component with several matches ends it.
        folder = chosen;
    }
    return {};
}
