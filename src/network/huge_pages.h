#pragma once
// Large arrays backed by 2 MiB pages. A network of 100 000 segments touches
// tens of megabytes once each; with 4 KiB pages a good part of its time goes
// to page faults. The kernel here gives huge pages only where asked
// (transparent huge pages in "madvise" mode), so each large array asks for
// them before its first write.
#include <cstddef>

namespace esgotos::network {

// Advises huge pages for the whole 2 MiB-aligned pages inside
// [start, start + bytes); pages already written keep their size. A hint
// only: nothing happens where the system cannot, or for small ranges.
void AdviseHugePages(const void* start, std::size_t bytes);

// reserve(count), the new storage advised before anything is written to it.
template <class Vector>
void ReserveLarge(Vector& vector, std::size_t count) {
    vector.reserve(count);
    AdviseHugePages(vector.data(), vector.capacity() * sizeof(typename Vector::value_type));
}

}  // namespace esgotos::network
