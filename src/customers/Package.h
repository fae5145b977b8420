// Package: a pooled box of four bottles. The package preparation stand fills it place by place; whoever
// consumes it (the drive-thru, a carrier at the end of its hand-over) releases it with its bottles.
#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class Bottle;

class Package : public engine::Component {
public:
    static constexpr int capacity = 4;

    bool RegsiterBottle(Bottle* bottle);          // true when this was the fourth bottle
    bool RegsiterBottleInstant(Bottle* bottle);   // the same, placed at once
    void Fill(int count);                         // pooled bottles placed at once
    void ReleaseChildBottles();                   // bottles and package back to their pools
    bool isFull() const { return bottleCounter >= capacity; }

    // Fields the scene sets, and the package's places.
    std::vector<engine::Transform*> JuicePositions;
    std::array<engine::SceneObject*, capacity> bottles{};
    int bottleCounter = 0;
    glm::vec3 stackRotation{0};

protected:
    void OnActivate() override;

private:
    bool Place(Bottle* bottle, bool animated);
    glm::vec3 PlaceLocalPosition(int place) const;
};
