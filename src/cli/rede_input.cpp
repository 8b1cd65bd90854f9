#include "cli/rede_input.h"

#include <cerrno>
#include <new>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace esgotos {
namespace {

class Descriptor {
public:
    explicit Descriptor(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// read() until `size` bytes are in or the file ends; the count read, or -1
// on an error.
long long ReadUpTo(int fd, char* to, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, to + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(done);
}

}  // namespace

RedeInput::Status RedeInput::Read(const std::string& path, std::istream& in,
                                  const std::function<void(std::size_t)>& readyHeap) {
    // A run holds about ten times its input's bytes.
    const auto ready = [&](std::size_t bytes) {
        if (readyHeap) readyHeap(10 * bytes);
    };
    if (path == "-") {
        std::ostringstream content;
        content << in.rdbuf();  // sets failbit on content when the input is empty
        read_ = std::move(content).str();
        ready(read_.size());
        return in.bad() ? Status::kCannotRead : Status::kRead;
    }
    const Descriptor file(path);
    struct stat status {};
    if (file.get() < 0 || fstat(file.get(), &status) != 0 || S_ISDIR(status.st_mode)) return Status::kCannotRead;
    if (!S_ISREG(status.st_mode)) {
        // A pipe or a device: read to its end.
        std::string bytes;
        char chunk[1 << 16];
        for (long long got; (got = ReadUpTo(file.get(), chunk, sizeof chunk)) > 0;) {
            bytes.append(chunk, static_cast<std::size_t>(got));
            if (got < static_cast<long long>(sizeof chunk)) break;
        }
        read_ = std::move(bytes);
        return Status::kRead;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    ready(size);
    return ReadDescriptor(file.get(), size);
}

RedeInput::Status RedeInput::ReadOfSize(const std::string& path, std::size_t expectedSize) {
    const Descriptor file(path);
    if (file.get() < 0) return Status::kCannotRead;
    return ReadDescriptor(file.get(), expectedSize);
}

RedeInput::Status RedeInput::ReadDescriptor(int fd, std::size_t expectedSize) {
    delete[] owned_;
    owned_ = new (std::nothrow) char[expectedSize + 1];
    size_ = 0;
    if (!owned_) return Status::kCannotRead;
    const long long got = ReadUpTo(fd, owned_, expectedSize);
    if (got < 0) return Status::kCannotRead;
    // Shorter than it was, or longer: another program is writing it.
    if (static_cast<std::size_t>(got) != expectedSize) return Status::kChanged;
    char after = 0;
    const long long more = ReadUpTo(fd, &after, 1);
    if (more < 0) return Status::kCannotRead;
    if (more > 0) return Status::kChanged;
    size_ = expectedSize;
    return Status::kRead;
}

}  // namespace esgotos
