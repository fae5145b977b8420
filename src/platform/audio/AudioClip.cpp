/*
 * Stores clips by name, each in its own heap allocation, so a clip's address does not depend on
 * the map. Load checks the whole table before it hands the first entry to Add, which is what makes
 * a rejected table leave the library as it was.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClipLibrary& AudioClipLibrary::Instance() {
    static AudioClipLibrary library;
    return library;
}

const AudioClip* AudioClipLibrary::Add(AudioClip clip) {
    auto it = clips.find(clip.name);
    if (it != clips.end()) {
        // Changed in place, so pointers handed out earlier see the new length.
        it->second->length = clip.length;
        return it->second.get();
    }
    // The key is copied out first because the clip, with its name, is moved into the new
    // allocation within the same call.
    std::string name = clip.name;
    return clips.emplace(std::move(name), std::make_unique<AudioClip>(std::move(clip))).first->second.get();
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second.get();
}

bool AudioClipLibrary::Load(const nlohmann::json& table, const std::string& where, std::string* problem) {
    auto fail = [&](const std::string& what) {
        if (problem) *problem = where + ": " + what;
        return false;
    };
    if (!table.is_object()) return fail("expected an object of clip lengths");
    for (const auto& [name, length] : table.items()) {
        if (name.empty()) return fail("a clip has an empty name");
        if (!length.is_number() || !std::isfinite(length.get<double>()) || length.get<double>() <= 0)
            return fail("/" + name + ": expected a length in seconds above 0");
    }
    for (const auto& [name, length] : table.items()) Add({name, length.get<float>()});
    return true;
}

}  // namespace engine
