#pragma once
// The result table written row by row through a cursor into one buffer,
// handed on in pieces when a sink is given (the batch command writes a
// table of 100 000 rows without holding all of it).
#include <functional>
#include <string>
#include <string_view>

#include "network_table/result_values.h"

namespace esgotos::network_table {

class ResultWriter {
public:
    using Sink = std::function<void(std::string_view)>;
    // Without a sink the whole table stays in the buffer, for Take().
    ResultWriter(char decimalSeparator, std::size_t expectedRows, Sink sink = nullptr);

    void Header();
    void Row(const ResultRow& row);
    // Hands what is left to the sink.
    void Finish();
    std::string Take();

private:
    char* Room(std::size_t size);
    void Advance(char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }
    char* Cell(char* at, std::string_view cell) const;

    char decimal_;
    char delimiter_;
    Sink sink_;
    std::string text_;
    std::size_t used_ = 0;
};

}  // namespace esgotos::network_table
