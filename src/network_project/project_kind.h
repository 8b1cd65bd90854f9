#pragma once
// How a project file (.esgrede) is told from a spreadsheet file. No Qt: the
// batch command decides this before it loads what reads projects.
#include <string_view>

namespace esgotos::network_project {

inline constexpr const char* kProjectSuffix = "esgrede";

// A project by its name (".esgrede", in any case) or by its first bytes (a
// JSON object, after an optional BOM and blanks); anything else is read as a
// spreadsheet file.
bool LooksLikeProject(std::string_view fileName, std::string_view firstBytes);

}  // namespace esgotos::network_project
