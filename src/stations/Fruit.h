// Fruit: one fruit hanging on a decorative tree; shows the visual of its kind.
#pragma once
#include "platform/scene/Component.h"

enum class FruitType { Orange = 0, Lemon = 1, Pineapple = 2 };

class Fruit : public engine::Component {
public:
    void GetByFruitType();   // shows the visual of FruitType, hides the other two

    // Fields the scene sets.
    ::FruitType FruitType = ::FruitType::Orange;
    engine::SceneObject* orange = nullptr;
    engine::SceneObject* lemon = nullptr;
    engine::SceneObject* pineapple = nullptr;

protected:
    void OnActivate() override;
};
