#include "stations/Fruit.h"

#include "platform/scene/SceneObject.h"

void Fruit::OnActivate() { GetByFruitType(); }

void Fruit::GetByFruitType() {
    switch (FruitType) {
        case ::FruitType::Orange:
        case ::FruitType::Lemon:
        case ::FruitType::Pineapple:
            Show(orange, FruitType == ::FruitType::Orange);
            Show(lemon, FruitType == ::FruitType::Lemon);
            Show(pineapple, FruitType == ::FruitType::Pineapple);
            return;
    }
    // A kind outside the three keeps its visuals as they are.
}
