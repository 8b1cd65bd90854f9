#pragma once
// Two projects compared text by text (parameters, cells, the plan), the
// first difference named in the failure.
#include <string>

#include "network_project/project.h"

namespace esgotos::network_window::testing {

// Empty when the two hold the same texts; else the first difference.
std::string TextDifference(const network_project::Project& expected, const network_project::Project& actual);

// A test failure naming `when` and the difference, if there is one.
void ExpectSameTexts(const network_project::Project& expected, const network_project::Project& actual,
                     const std::string& when);

}  // namespace esgotos::network_window::testing
