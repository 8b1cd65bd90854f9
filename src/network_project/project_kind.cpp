/*
 * Tells a project from a spreadsheet by the end of its name or, failing that, by the first
 * character of its content that is not a blank.
 */
#include "network_project/project_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace esgotos::network_project {

bool LooksLikeProject(std::string_view fileName, std::string_view firstBytes) {
    const std::string suffix = std::string(".") + kProjectSuffix;
    if (fileName.size() >= suffix.size()) {
        std::string ending(fileName.substr(fileName.size() - suffix.size()));
        std::transform(ending.begin(), ending.end(), ending.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ending == suffix) return true;
    }
    // The BOM goes first because the blanks skipped below do not include it.
    if (firstBytes.substr(0, 3) == "\xEF\xBB\xBF") firstBytes.remove_prefix(3);
    const std::size_t first = firstBytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && firstBytes[first] == '{';
}

}  // namespace esgotos::network_project
