#pragma once
#include <string>
#include <string_view>

namespace esgotos {

// The application title from the executable's path: the file name without
// its directory, cut before its first ".", every character after the first
// in lower case ("/opt/PROJ.V2.EXE" gives "Proj").
std::string ApplicationTitleFromPath(std::string_view executablePath);

}  // namespace esgotos
