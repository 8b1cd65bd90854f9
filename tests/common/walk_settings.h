#pragma once
// How long a random walk runs and from which seeds: its defaults, or what
// the environment variables named say (a number; seeds separated by commas).
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace esgotos::testing {

inline int WalkEvents(const char* variable, int byDefault) {
    const char* events = std::getenv(variable);
    return events != nullptr ? std::atoi(events) : byDefault;
}

inline std::vector<std::uint32_t> WalkSeeds(const char* variable, std::vector<std::uint32_t> byDefault) {
    const char* seeds = std::getenv(variable);
    if (seeds == nullptr) return byDefault;
    std::vector<std::uint32_t> chosen;
    for (const QString& seed : QString::fromLatin1(seeds).split(u',', Qt::SkipEmptyParts)) chosen.push_back(seed.toUInt());
    return chosen;
}

}  // namespace esgotos::testing
