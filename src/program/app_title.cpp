/*
 * Derives a title from an executable's path by narrowing a view of it, then lower-casing the copy.
 */
#include "program/app_title.h"

namespace esgotos {

std::string ApplicationTitleFromPath(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Without a dot, find gives npos and the whole name stays.
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        const char c = title[i];
        if (c >= 'A' && c <= 'Z') title[i] = static_cast<char>(c - 'A' + 'a');
    }
    return title;
}

}  // namespace esgotos
