#pragma once
// The members of the objects in the project file's lists, read by name.
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>

#include <array>
#include <cstddef>

namespace esgotos::network_project {

// The values of `entry`'s members named `keys`, in that order; undefined
// ones where the entry is not an object or lacks the member.
template <std::size_t N>
std::array<QJsonValue, N> MembersOf(const QJsonValue& entry, const char* const (&keys)[N]) {
    const QJsonObject object = entry.toObject();
    std::array<QJsonValue, N> values;
    for (std::size_t k = 0; k < N; ++k) values[k] = object.value(QLatin1String(keys[k]));
    return values;
}

}  // namespace esgotos::network_project
