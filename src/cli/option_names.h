#pragma once
// The words of an option table that the lines use, for help and messages.
#include <string>

namespace esgotos {

// "A, B, C" from the batch names of the table's rows, in table order.
template <class Table>
std::string BatchNames(const Table& table) {
    std::string names;
    for (const auto& option : table) {
        if (!names.empty()) names += ", ";
        names += option.batchName;
    }
    return names;
}

}  // namespace esgotos
