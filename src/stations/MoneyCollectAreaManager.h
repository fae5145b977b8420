// MoneyCollectAreaManager: a drop-off area for notes. It remembers the notes registered with it;
// nothing in the game registers any, so its volume has no effect.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {
class BoxCollider;
}

class MoneyCollectAreaManager : public engine::Component {
public:
    void RegisterMoney(engine::SceneObject* money, glm::ivec3 pos);
    void colreset();

    int nLayerPlayer = -1;
    static constexpr const char* strTagPlayer = "Player";
    glm::ivec3 ikjPOS{0};
    std::vector<engine::SceneObject*> moneyCollect;
    bool isPlayerIn = false;
    float timer = 0;
    float updatePayTimer = 0;
    float killMoneyTimer = 0;
    engine::BoxCollider* _collider = nullptr;

protected:
    void OnStart() override;

private:
    engine::Routine ColliderReset();
};
