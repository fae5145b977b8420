// TreeManager: a decorative fruit tree. Its fruits grow from nothing to full size over
// orangeGrowTime after the scene starts; DropOranges lets them fall one after another.
#pragma once
#include <vector>

#include "platform/scene/Component.h"

class Fruit;

class TreeManager : public engine::Component {
public:
    void DropOranges(float time);   // the whole drop takes `time` seconds
    bool isOrangeReady() const { return orangesReady; }
    std::vector<Fruit*> CurrentFruits() const { return currentFruits; }   // a snapshot

    // Fields the scene sets.
    std::vector<Fruit*> currentFruits;
    bool isCollectible = false;
    float groundYposition = 1;
    float orangeGrowTime = 1;
    bool orangesReady = false;

protected:
    void OnStart() override;

private:
    engine::Routine GetFruits();
    engine::Routine Drop(float time);
};
