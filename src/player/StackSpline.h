// StackSpline: the curve a carried stack stands on: from a fixed foot point through a tangent handle
// to a movable top anchor (a bend curve, evenly spaced by arc length). Each bound item sits at its
// own parameter 0 (foot) .. 1 (top); while the path's object is active the items are placed after
// every frame, so the stack follows the handles the player controller eases.
#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/spline/BendCurve.h"

namespace engine {
class Transform;
}

class StackSpline : public engine::Component {
public:
    struct Follower {
        engine::Transform* item = nullptr;
        float parameter = 0;
        bool faceAlong = false;   // turn the item so that its up follows the curve
    };

    int Bind(engine::Transform* item, float parameter);   // returns the follower's index
    Follower& follower(int index) { return followers[size_t(index)]; }
    int followerCount() const { return int(followers.size()); }
    void SetParameter(int index, float parameter, bool faceAlong = false);
    const engine::BendCurve& Curve();   // rebuilt from the handles where they stand now
    void Place();                        // puts every shown bound item on the curve

    // Fields the scene sets: the three handles of the curve.
    engine::Transform* foot = nullptr;
    engine::Transform* tangent = nullptr;
    engine::Transform* anchor = nullptr;

private:
    void OnLateFrame() override { Place(); }

    std::vector<Follower> followers;
    engine::BendCurve curve;
};
