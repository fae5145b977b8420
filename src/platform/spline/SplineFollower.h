// SplineFollower: keeps its object on a SplinePath at a fraction 0..1 of the path's length. Setting the
// fraction places the object at once; a non-zero speed (world units per second, scaled time) moves it
// along every frame, wrapping when it loops (or the path is closed) and stopping at the ends otherwise.
// With faceForward the object looks along the path's direction of travel.
#pragma once

#include "platform/scene/Component.h"

namespace engine {

class SplinePath;

class SplineFollower : public Component {
public:
    void SetFraction(double value);   // clamped to 0..1, or wrapped on a looping or closed path; places the object
    double fraction() const { return position; }
    void Place();                     // puts the object where the fraction says (after moving the path)

    SplinePath* path = nullptr;   // set by the scene
    float speed = 0;
    bool loop = false;
    bool faceForward = true;

private:
    void OnStart() override;
    void OnFrame() override;
    bool Wraps() const;

    double position = 0;
};

}  // namespace engine
