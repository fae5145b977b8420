// PadPayer: the character's payment runs. Standing still on a pad for half a second starts a run
// that takes the pad's price from the wallet in equal payments, one a frame, each flying a bill to
// the pad; moving, being held by an upgrade view, leaving the pad or running short ends it, and the
// pad keeps what it got. A pad in advertisement form fills its bar instead.
#pragma once
#include <cstdint>

#include "platform/routine/Routine.h"
#include "platform/scene/Handle.h"

class IdleLevelDataManager;
class PayableBaseClass;
class PlayerControllerManager;

namespace engine {
class Collider;
}

class PadPayer {
public:
    explicit PadPayer(PlayerControllerManager& character) : character(character) {}

    void StandStillCheck(PayableBaseClass* pad);   // each frame the character touches a pad
    void StopPaying();
    bool isPaying() const { return payRun != 0; }
    PayableBaseClass* payingPad() const { return payingComp.Get(); }

    static int BiggestDivisor(int cost, int money);   // largest i <= 50, i < cost, dividing cost, i <= money; else 1
    static int PaymentAmount(int cost, int money);    // the amount of each payment of a run
    static PayableBaseClass* PadOf(engine::Collider* other);

private:
    void BeginRun(PayableBaseClass* pad, bool advertisement);
    void EndRun(uint64_t id);
    void ReportRun(PayableBaseClass* pad, int spent, int balance);
    engine::Routine PayAnimation(int cost, engine::Handle<PayableBaseClass> pad, uint64_t id);
    engine::Routine PayAnimationAd(engine::Handle<PayableBaseClass> pad);
    engine::Routine MakeMoneysGone();
    void FlyMoneyToPad(PayableBaseClass* comp);

    PlayerControllerManager& character;
    engine::Handle<PayableBaseClass> payingComp;   // the pad of the running run
    uint64_t payRun = 0;                            // id of the running run, 0 when none
    uint64_t lastPayRun = 0;
    int payRunSpent = 0;                            // money paid by the running run so far
    bool payRunAd = false;                          // the running run fills an advertisement bar
};
