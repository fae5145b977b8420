// AudioClip: a named sound of a known length. The library holds every clip the game can play; the
// output (the client's synthesiser, a recorder) knows how each name sounds.
//
//     const AudioClip* stack = AudioClipLibrary::Instance().Add({"stack", 0.15f});
//
// Clips live as long as the library; pointers to them stay valid.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;   // seconds at pitch 1
};

class AudioClipLibrary {
public:
    static AudioClipLibrary& Instance();

    // Adds a clip, or changes the length of the clip of that name; returns the stored clip.
    const AudioClip* Add(AudioClip clip);
    const AudioClip* Find(std::string_view name) const;   // null when unknown
    size_t size() const { return clips.size(); }

    // Reads {"name": length-in-seconds, ...}; false with `where: what` in problem when a value is not a
    // length, in which case nothing is added.
    bool Load(const nlohmann::json& table, const std::string& where, std::string* problem);

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
};

}  // namespace engine
