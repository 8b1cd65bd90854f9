// Preloaded into a program by bench/startup.sh and bench/startup_callgrind.sh
// (LD_PRELOAD): notes the moment the program first sends window content to
// the X server, that is its first call of xcb_shm_put_image or xcb_put_image
// (Qt's xcb backing store flushes painted pixels with one of them).
//
//   ESGOTOS_PROBE_REPORT=FILE  at the first image, writes one line to FILE
//                              (a FIFO the bench reads): the wall-clock time
//                              and the process's processor time (all its
//                              threads) so far, both in microseconds.
//   ESGOTOS_PROBE_EXIT=map     ends the process right after its first map
//                              request (xcb_map_window); =paint right after
//                              its first image. Under callgrind this gives the
//                              instructions spent up to that point.
//
// The xcb functions are declared here with plain types of the same layout
// (ids are 32-bit, a void cookie is one unsigned int returned by value), so
// the probe needs no X development headers.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct VoidCookie {
    unsigned int sequence;
};

bool gImageSeen = false;
bool gMapSeen = false;

std::int64_t Microseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

bool ExitRequestedAt(const char* moment) {
    const char* exitAt = std::getenv("ESGOTOS_PROBE_EXIT");
    return exitAt != nullptr && std::strcmp(exitAt, moment) == 0;
}

void NoteFirstImage() {
    if (gImageSeen) return;
    gImageSeen = true;
    const std::int64_t wall = Microseconds(CLOCK_REALTIME);
    const std::int64_t processor = Microseconds(CLOCK_PROCESS_CPUTIME_ID);
    if (const char* path = std::getenv("ESGOTOS_PROBE_REPORT")) {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%lld %lld\n",
                                          static_cast<long long>(wall),
                                          static_cast<long long>(processor));
        const int file = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (file >= 0) {
            // One short line: a single write to a FIFO is atomic.
            [[maybe_unused]] const ssize_t written = write(file, line, static_cast<size_t>(length));
            close(file);
        }
    }
    if (ExitRequestedAt("paint")) _exit(0);
}

// The real function. Qt loads its xcb platform plugin with dlopen, so the
// plugin's libraries (libxcb-shm) stay out of the global scope that
// RTLD_NEXT searches: they are then looked up in LIBRARY, already loaded.
template <class Function>
Function Next(const char* name, const char* library) {
    void* function = dlsym(RTLD_NEXT, name);
    if (function == nullptr) {
        if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) function = dlsym(handle, name);
    }
    if (function == nullptr) {
        std::fprintf(stderr, "first_paint_probe: %s not found\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(function);
}

}  // namespace

extern "C" {

VoidCookie xcb_map_window(void* connection, std::uint32_t window) {
    static const auto next = Next<VoidCookie (*)(void*, std::uint32_t)>("xcb_map_window", "libxcb.so.1");
    const VoidCookie cookie = next(connection, window);
    if (!gMapSeen) {
        gMapSeen = true;
        if (ExitRequestedAt("map")) _exit(0);
    }
    return cookie;
}

VoidCookie xcb_shm_put_image(void* connection, std::uint32_t drawable, std::uint32_t gc,
                             std::uint16_t totalWidth, std::uint16_t totalHeight,
                             std::uint16_t sourceX, std::uint16_t sourceY,
                             std::uint16_t sourceWidth, std::uint16_t sourceHeight,
                             std::int16_t destinationX, std::int16_t destinationY,
                             std::uint8_t depth, std::uint8_t format, std::uint8_t sendEvent,
                             std::uint32_t segment, std::uint32_t offset) {
    using Function = VoidCookie (*)(void*, std::uint32_t, std::uint32_t, std::uint16_t,
                                    std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                    std::uint16_t, std::int16_t, std::int16_t, std::uint8_t,
                                    std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
    static const auto next = Next<Function>("xcb_shm_put_image", "libxcb-shm.so.0");
    const VoidCookie cookie =
        next(connection, drawable, gc, totalWidth, totalHeight, sourceX, sourceY, sourceWidth,
             sourceHeight, destinationX, destinationY, depth, format, sendEvent, segment, offset);
    NoteFirstImage();
    return cookie;
}

VoidCookie xcb_put_image(void* connection, std::uint8_t format, std::uint32_t drawable,
                         std::uint32_t gc, std::uint16_t width, std::uint16_t height,
                         std::int16_t destinationX, std::int16_t destinationY,
                         std::uint8_t leftPad, std::uint8_t depth, std::uint32_t dataLength,
                         const std::uint8_t* data) {
    using Function = VoidCookie (*)(void*, std::uint8_t, std::uint32_t, std::uint32_t,
                                    std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
                                    std::uint8_t, std::uint8_t, std::uint32_t,
                                    const std::uint8_t*);
    static const auto next = Next<Function>("xcb_put_image", "libxcb.so.1");
    const VoidCookie cookie = next(connection, format, drawable, gc, width, height, destinationX,
                                   destinationY, leftPad, depth, dataLength, data);
    NoteFirstImage();
    return cookie;
}

}  // extern "C"
