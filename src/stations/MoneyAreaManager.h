// MoneyAreaManager: a pile of money on the floor that the character collects.
#pragma once
#include "platform/scene/Component.h"

class MoneyAreaManager : public engine::Component {
public:
    void SetMoney(int amount);
};
