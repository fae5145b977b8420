// PlantCreator: a potato field. It grows one plant every 2.5 s into the next free slot until every
// slot is taken; carriers harvest the newest plant first. The field lies on the layer "PlantManager"
// and lists itself in the level data's plantCreators while active. Nothing of it is saved.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class Plant;

class PlantCreator : public engine::Component {
public:
    static constexpr float growInterval = 2.5f;

    bool isGettible() const;
    Plant* GetLastElement();            // player's harvest: hides the newest plant and returns it
    void MinusBottle(Plant* bottleTemp);   // worker's harvest: counts the plant off, leaves it shown
    std::vector<Plant*>& ReturnPlants() { return plantList; }
    void GetPlants();                   // grows one plant into slot plantCount

    // Fields; the scene sets emptyPoints (the slots, whose count is the capacity) and plantRotation.
    std::vector<Plant*> plantList;
    std::vector<engine::Transform*> emptyPoints;
    float timer = 0;
    int plantCount = 0;   // plants standing; they fill slots 0 .. plantCount - 1
    glm::vec3 plantRotation{0};

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
};
