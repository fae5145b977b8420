/*
 * Keeps one process-wide callback and asks it on demand; a null callback yields an empty optional.
 */
#include "core/CharacterSighting.h"

namespace {

CharacterLookout& Lookout() {
    static CharacterLookout lookout = nullptr;
    return lookout;
}

}  // namespace

void SetCharacterLookout(CharacterLookout lookout) { Lookout() = lookout; }

std::optional<CharacterSighting> SightCharacter() { return Lookout() ? Lookout()() : std::nullopt; }
