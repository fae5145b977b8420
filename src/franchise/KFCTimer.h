// KFCTimer: a franchise timer that keeps itself alive across scene loads; a copy made by loading its
// scene again goes away and the first keeps its bank and its clock.
#pragma once
#include "franchise/TimerBaseClass.h"

class KFCTimer : public TimerBaseClass {
public:
    static KFCTimer* Instance;

    void GiveRevenue() override;

protected:
    bool IsServing() const override { return Instance == this; }
    void OnCreate() override;
    void OnDestroy() override;
};
