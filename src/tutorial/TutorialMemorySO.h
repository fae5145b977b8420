// TutorialMemorySO: the remembered tutorial object, shared data the scene hands to TutorialMemory.
#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

struct TutorialMemorySO {
    engine::Transform* lastTutorialObject = nullptr;
    std::string LastTutorialName;
    glm::vec3 rememberedPosition{0};   // read back from the saved position before the first frame
};
