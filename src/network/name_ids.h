#pragma once
// Dense numbers for names (segments, manholes): one open-addressing table,
// so a network of 100 000 segments is linked without a node allocation per
// name. The names are viewed, not copied: they must outlive the table.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "network/huge_pages.h"

namespace esgotos::network {

class NameIds {
public:
    explicit NameIds(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < 2 * expected) capacity *= 2;
        ReserveLarge(slots_, capacity);
        slots_.assign(capacity, kEmpty);
        ReserveLarge(names_, expected);
    }

    static std::uint64_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // The name's number; a new name gets the next one.
    std::uint32_t Intern(std::string_view name) {
        const std::uint64_t hash = Hash(name);
        // Each slot keeps the upper half of its name's hash beside the
        // number: names are compared only when those agree, so a new name
        // costs no comparison with the names it collides with.
        const std::uint64_t tag = hash & ~std::uint64_t{0xFFFFFFFF};
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = slots_[i];
            if (slot == kEmpty) {
                const auto id = static_cast<std::uint32_t>(names_.size());
                slots_[i] = tag | id;
                names_.push_back(name);
                if (2 * names_.size() > slots_.size()) Grow();
                return id;
            }
            if ((slot & ~std::uint64_t{0xFFFFFFFF}) == tag && names_[slot & 0xFFFFFFFF] == name) {
                return static_cast<std::uint32_t>(slot);
            }
        }
    }

    std::size_t size() const { return names_.size(); }

private:
    static constexpr std::uint64_t kEmpty = UINT64_MAX;

    void Grow() {
        std::vector<std::uint64_t> old(slots_.size() * 2, kEmpty);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        // Rare (the table is sized for the expected names): the hashes are
        // worked out again rather than kept.
        for (std::uint32_t id = 0; id < names_.size(); ++id) {
            const std::uint64_t hash = Hash(names_[id]);
            std::size_t i = hash & mask;
            while (slots_[i] != kEmpty) i = (i + 1) & mask;
            slots_[i] = (hash & ~std::uint64_t{0xFFFFFFFF}) | id;
        }
    }

    std::vector<std::uint64_t> slots_;
    std::vector<std::string_view> names_;
};

}  // namespace esgotos::network
