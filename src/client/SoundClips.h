// SoundClips: the game's sounds, synthesized in code from tones and noise with simple envelopes.
// Clips are mono floats at the mixer's rate; "ambient" is made to loop without a seam.
#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace client {

// "stack", "ring", "payment", "unlock", "cash", "garbage", "ambient", and "soft" for anything else.
std::span<const std::string_view> SoundClipNames();

// The clip's samples in -1..1; empty for a name that is not one of SoundClipNames().
std::vector<float> SynthesizeClip(std::string_view name, int sampleRate);

}  // namespace client
