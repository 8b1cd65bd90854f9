#pragma once
// The bytes of the file esgotos-calc rede designs. A regular file is read
// whole at the size it had when opened: a file that another program shrinks
// or extends meanwhile is reported, never read half old, half new.
#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace esgotos {

class RedeInput {
public:
    enum class Status { kRead, kCannotRead, kChanged };

    RedeInput() = default;
    RedeInput(const RedeInput&) = delete;
    RedeInput& operator=(const RedeInput&) = delete;
    ~RedeInput() { delete[] owned_; }

    // "-" reads `in` to its end; any other path a file. readyHeap, when
    // given, is told of the bytes the run will hold (about ten times the
    // input's) before a regular file is read, or once standard input is.
    Status Read(const std::string& path, std::istream& in,
                const std::function<void(std::size_t)>& readyHeap = {});
    // `expectedSize` bytes of the file at `path`, which must hold exactly
    // that many: kChanged when it ends sooner or goes on after them.
    Status ReadOfSize(const std::string& path, std::size_t expectedSize);

    std::string_view View() const { return owned_ ? std::string_view(owned_, size_) : std::string_view(read_); }

private:
    Status ReadDescriptor(int fd, std::size_t expectedSize);

    char* owned_ = nullptr;  // a regular file's bytes, not zero-filled first
    std::size_t size_ = 0;
    std::string read_;       // standard input or a file that is not regular
};

}  // namespace esgotos
