#pragma once
// A table of cell texts as read from a file or typed in the window.
#include <string>
#include <vector>

namespace esgotos::network_table {

struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> records;  // records[i] is row i + 2
};

}  // namespace esgotos::network_table
