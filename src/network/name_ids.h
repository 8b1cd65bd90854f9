#pragma once
// Dense numbers for names (segments, manholes): one open-addressing table,
// so a network of 100 000 segments is linked without a node allocation per
// name. The names are viewed, not copied: they must outlive the table.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace esgotos::network {

class NameIds {
public:
    explicit NameIds(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < 2 * expected) capacity *= 2;
        slots_.assign(capacity, kEmpty);
        names_.reserve(expected);
    }

    // The name's number; a new name gets the next one.
    std::uint32_t Intern(std::string_view name) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = std::hash<std::string_view>{}(name) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == kEmpty) {
                slots_[i] = static_cast<std::uint32_t>(names_.size());
                names_.push_back(name);
                if (2 * names_.size() > slots_.size()) Grow();
                return static_cast<std::uint32_t>(names_.size() - 1);
            }
            if (names_[slots_[i]] == name) return slots_[i];
        }
    }

    std::size_t size() const { return names_.size(); }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;

    void Grow() {
        std::vector<std::uint32_t> old(slots_.size() * 2, kEmpty);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (std::uint32_t id = 0; id < names_.size(); ++id) {
            std::size_t i = std::hash<std::string_view>{}(names_[id]) & mask;
            while (slots_[i] != kEmpty) i = (i + 1) & mask;
            slots_[i] = id;
        }
    }

    std::vector<std::uint32_t> slots_;
    std::vector<std::string_view> names_;
};

}  // namespace esgotos::network
