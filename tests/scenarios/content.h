// The scenarios' own game content: the ten pictures, backgrounds and a DATA.BIN, in sets made
// for what each scenario shows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace scenario {

// The names of the content sets, and what each holds.
struct ContentSet {
    const char* name;
    const char* summary;
};
const std::vector<ContentSet>& contentSets();

// Writes DATA.BIN and data/ of the set `name` into `directory`, which must exist. False for an
// unknown name or a file that cannot be written.
bool writeContent(const std::string& name, const std::filesystem::path& directory);

}  // namespace scenario
