// CharacterSighting: where the character stands and how fast it goes, for floors below the player
// that must know (the offers place themselves near it and open only for a character standing
// still). The player floor gives the lookout when it registers its prefabs; with no lookout, or no
// character in the scene, there is no sighting.
#pragma once
#include <optional>

#include <glm/glm.hpp>

struct CharacterSighting {
    glm::vec3 position{0};
    float speed = 0;
};

using CharacterLookout = std::optional<CharacterSighting> (*)();
void SetCharacterLookout(CharacterLookout lookout);
std::optional<CharacterSighting> SightCharacter();
