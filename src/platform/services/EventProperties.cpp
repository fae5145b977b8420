/*
 * Keeps properties as a flat list of key and value pairs searched from the front; setting a key
 * again replaces its value in place, so it keeps its first position.
 */
#include "platform/services/ProductAnalytics.h"

#include <algorithm>

namespace engine {

EventProperties& EventProperties::Set(const std::string& key, AnalyticsValue value) {
    auto it = std::find_if(entries.begin(), entries.end(), [&key](const Entry& entry) { return entry.first == key; });
    if (it != entries.end())
        it->second = std::move(value);
    else
        entries.emplace_back(key, std::move(value));
    return *this;
}

// Null means that no entry has this key.
const AnalyticsValue* EventProperties::Find(const std::string& key) const {
    auto it = std::find_if(entries.begin(), entries.end(), [&key](const Entry& entry) { return entry.first == key; });
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace engine
