#include "player/PadPayer.h"

#include <algorithm>

#include "analytics/ResourceChangeEvent.h"
#include "core/GameManager.h"
#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "economy/PayableBaseClass.h"
#include "platform/effects/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "player/PlayerControllerManager.h"

int PadPayer::BiggestDivisor(int cost, int money) {
    for (int i = std::min(50, cost - 1); i >= 1; --i)
        if (cost % i == 0 && i <= money) return i;
    return 1;
}

int PadPayer::PaymentAmount(int cost, int money) {
    if (cost < 100) return 1;
    if (cost % 50 == 0) return cost / 50;
    return BiggestDivisor(cost, money);
}

PayableBaseClass* PadPayer::PadOf(engine::Collider* other) {
    return other ? other->gameObject()->GetComponentInParent<PayableBaseClass>() : nullptr;
}

void PadPayer::StandStillCheck(PayableBaseClass* pad) {
    if (character.GetSpeed() > 0 || character.isUpgradeState) {
        character.payTimer = 0;
        if (isPaying()) StopPaying();
        return;
    }
    character.payTimer += engine::Time::Delta();
    // Summed steps of 0.02 s overshoot 0.5 by a rounding error; half a second of steps is not "above".
    if (character.payTimer <= PlayerControllerManager::payDelay + 1e-4f || isPaying() || !pad) return;
    if (pad->isAdState()) {
        BeginRun(pad, true);
        return;
    }
    BeginRun(pad, false);
    character.payTimer = 0;
}

void PadPayer::BeginRun(PayableBaseClass* pad, bool advertisement) {
    const uint64_t id = ++lastPayRun;
    payRun = id;
    payingComp = pad;
    payRunSpent = 0;
    payRunAd = advertisement;
    engine::RoutineHandle handle = advertisement ? character.StartRoutine(PayAnimationAd(pad))
                                                 : character.StartRoutine(PayAnimation(int(pad->unlockCost), pad, id));
    if (payRun == id) character.currentPayAnimationRoutine = handle;   // a run that ended at once is not current
}

void PadPayer::EndRun(uint64_t id) {
    if (payRun != id) return;
    payRun = 0;
    payingComp.Reset();
    character.currentPayAnimationRoutine = {};
}

// The run stops: the pad keeps what it got, and the wallet is saved with it, so that a quit right
// after leaving a pad can neither give the money back nor lose the pad's progress. A stopped run is
// reported like a finished one, so that every payment reaches the analytics.
void PadPayer::StopPaying() {
    PayableBaseClass* pad = payingComp.Get();
    character.StartRoutine(MakeMoneysGone());
    auto* level = IdleLevelDataManager::Instance();
    if (pad) pad->Save();
    if (level) level->SaveMoney();
    if (pad && level && !payRunAd) ReportRun(pad, payRunSpent, level->Money);
    if (character.currentPayAnimationRoutine) character.StopRoutine(character.currentPayAnimationRoutine);
    EndRun(payRun);
}

// A run that paid nothing (a completed pad, an empty wallet) is no change: standing idle on a pad
// would otherwise log one every half second.
void PadPayer::ReportRun(PayableBaseClass* pad, int spent, int balance) {
    if (spent == 0) return;
    engine::Services::Analytics().LogEvent("ResourceChange",
                                           ResourceChangeEvent("money", -spent, balance, pad->GetName()).Convert());
}

// The pad and the level data are held by handle across frames: either may go while the run waits.
engine::Routine PadPayer::PayAnimation(int cost, engine::Handle<PayableBaseClass> pad, uint64_t id) {
    engine::Handle<IdleLevelDataManager> levelData = IdleLevelDataManager::Instance();
    IdleLevelDataManager* level = levelData.Get();
    PayableBaseClass* comp = pad.Get();
    if (!level || !comp) {
        EndRun(id);
        co_return;
    }
    const int x = PaymentAmount(cost, level->Money);
    int spent = 0;
    if (level->Money >= x) {
        for (int i = 0; i < cost / x; ++i) {
            co_await engine::NextFrame();
            level = levelData.Get();
            comp = pad.Get();
            if (!level || !comp) {
                EndRun(id);
                co_return;
            }
            if (!comp->AcceptsPayment()) break;   // completed or hidden meanwhile: nothing more to take
            comp->GetAction(x);
            level->MoneySpent(x);
            spent += x;
            if (payRun == id) payRunSpent = spent;
            FlyMoneyToPad(comp);
            if (level->Money < x || level->Money <= 0) {
                EndRun(id);
                level->SaveMoney();
                character.payTimer = 0;
                break;
            }
        }
    }
    comp->Save();
    ReportRun(comp, spent, level->Money);
    character.payTimer = 0;
    level->SaveMoney();
    EndRun(id);
    co_await engine::Seconds(0.2f);
    character.StartRoutine(MakeMoneysGone());
}

engine::Routine PadPayer::PayAnimationAd(engine::Handle<PayableBaseClass> pad) {
    // The run stays current after the bar is full, until the character moves or leaves, so that a
    // full bar does not ask for the advertisement again every frame.
    for (float s = 0; s <= 1; s += engine::Time::Delta()) {
        PayableBaseClass* comp = pad.Get();
        if (!comp || comp->GetAction(s)) co_return;
        co_await engine::NextFrame();
    }
}

void PadPayer::FlyMoneyToPad(PayableBaseClass* comp) {
    auto* pool = PoolingManager::Instance();
    engine::SceneObject* money = pool ? pool->GetMoneyFromPool() : nullptr;
    if (!money) return;
    auto* game = GameManager::Instance();
    if (game && game->isVibrated) engine::Haptics::Soft();
    money->transform()->SetLocalScale(glm::vec3(1));
    money->transform()->SetPosition(character.transform()->position());
    money->SetActive(true);
    const glm::vec3 to = comp->payPos ? comp->payPos->position() : comp->transform()->position();
    engine::Tweens::Jump(money->transform(), to, 2, 1, 0.2f);
    engine::Tweens::Scale(money->transform(), 0.0f, 0.17f).SetEase(engine::Ease::InExpo);
    character.moneysWillBeDissepear.push_back(money);
}

engine::Routine PadPayer::MakeMoneysGone() {
    co_await engine::Seconds(0.2f);
    std::vector<engine::SceneObject*>& flown = character.moneysWillBeDissepear;
    for (engine::SceneObject* money : flown) engine::Tweens::Scale(money->transform(), 0.0f, 0.2f);
    co_await engine::Seconds(0.2f);
    for (engine::SceneObject* money : flown) money->SetActive(false);
    flown.clear();
}
