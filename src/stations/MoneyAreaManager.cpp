/*
 * Collects the payments of one spot and shows them as a pile until the player walks in. GiveMoney
 * multiplies a payment, adds it to currentMoneyCount, saves and lets the pile grow; OnTriggerEnter
 * reports the sum, and GiveAllMoney hands it to the level and makes the pile vanish. The number is
 * what counts: the pile is a picture of it that stops growing at shownPlaces. A balance read at
 * start waits in pendingSavedBalance until RestoreSavedBalance moves it over, so saving and
 * collecting must reckon with both.
 */
#include "stations/MoneyAreaManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "platform/data/Layers.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Body.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"

namespace {

constexpr float colliderHoldSeconds = 0.2f;
constexpr float restoreDelay = 0.1f;
constexpr float latePaymentDelay = 0.1f;
constexpr int debugPayment = 100;
constexpr float levelMoneyMultiplier = 8;   // when the scene has no level data

// Cuts to the range 0 to INT_MAX and drops the fraction, so 12.9 gives 12. The limits are tested
// before the cast, since converting a value outside int's range is undefined.
int ClampToBalance(long double amount) {
    if (!(amount > 0)) return 0;   // also NaN
    if (amount >= static_cast<long double>(INT_MAX)) return INT_MAX;
    return int(amount);
}

// Leaves an object alone when it is already as wanted, so redrawing the pile switches only what
// changes.
void ShowOnChange(engine::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

// Pile geometry

glm::vec3 MoneyAreaManager::NotePlace(int index) {
    // Places fill row by row, then column by column, then upward. If there were 2 columns of 4
    // rows, index 13 would be layer 1, column 1, row 1.
    int layer = index / (noteColumns * noteRows);
    int column = (index / noteRows) % noteColumns;
    int row = index % noteRows;
    return {float(column) * noteColumnStep, float(layer) * noteLayerStep, float(row) * noteRowStep};
}

glm::vec3 MoneyAreaManager::BundlePlace(int index) { return {-0.5f, float(index) * bundleStep, -0.2f}; }

void MoneyAreaManager::InitMoneys() {
    auto make = [this](const engine::PrefabRef& ref, const char* name, glm::vec3 place) {
        engine::SceneObject* made = ref.empty() ? gameObject()->scene()->CreateObject(name, transform(), false)
                                                : engine::Instantiate(ref, transform(), false);
        made->SetActive(false);
        made->transform()->SetLocalPosition(place);
        return made;
    };
    // The whole pile is made once and hidden. A note's index in moneyList is also its place
    // number, which the code that shows and hides notes relies on.
    moneyList.reserve(noteCount);
    for (int index = 0; index < noteCount; ++index) moneyList.push_back(make(moneyTemplate, "Note", NotePlace(index)));
    moneyBlocks.reserve(bundleCount);
    for (int k = 0; k < bundleCount; ++k) moneyBlocks.push_back(make(moneyBlockTemplate, "Bundle", BundlePlace(k)));
}

// Lifecycle

void MoneyAreaManager::OnCreate() {
    InitMoneys();
    boxCollider = GetComponent<engine::BoxCollider>();
    if (!boxCollider) return;
    boxCollider->SetEnabled(false);
    // Tells the first activation to switch the collider on after the hold; later activations find
    // the flag cleared and leave the collider as it is.
    colliderHeldAtCreation = true;
}

void MoneyAreaManager::OnActivate() {
    profitMultiplier = 1;
    // Kept across deactivation so a bought profit level is never missed; dropped when the area goes.
    if (auto* hub = EventManager::Instance(); hub && profitSubscription.empty())
        profitSubscription.Add(hub->OnProfitsUpgrade, this, &MoneyAreaManager::OnProfitsUpgrade);
    if (colliderHeldAtCreation) {
        colliderHeldAtCreation = false;
        StartRoutine(EnableColliderAfter(colliderHoldSeconds));
    }
    // A balance still waiting from before a deactivation gets a new timer. On the first activation
    // OnStart has not read it yet and starts the timer itself.
    if (hasStarted() && pendingSavedBalance > 0) StartRoutine(RestoreAfter(restoreDelay));
    // A tutorial area still gets its collider and its balance, but is neither listed in the level
    // data nor counted.
    if (isTutorialMoney) return;
    if (auto* level = IdleLevelDataManager::Instance()) {
        LevelRegistries::Join(level->moneyAreaManagers, this);
        // A saved count at the largest int stays there instead of wrapping negative.
        const int areas = engine::Prefs::GetInt(MoneyAreaCountKey(), 0);
        engine::Prefs::SetInt(MoneyAreaCountKey(), areas < INT_MAX ? areas + 1 : areas);
    }
}

void MoneyAreaManager::OnDeactivate() {
    if (auto* level = IdleLevelDataManager::Instance()) LevelRegistries::Leave(level->moneyAreaManagers, this);
}

void MoneyAreaManager::OnDestroy() { profitSubscription.Clear(); }

void MoneyAreaManager::OnStart() {
    nLayerPlayer = engine::Layers::ToIndex(strTagPlayer);
    if (auto* hub = EventManager::Instance(); hub && !hub->OnMoneyAreaProfitUpgradeCallBack.empty())
        hub->MoneyAreaProfitUpgradeCallBack();
    if (prefKey.empty() || !engine::Prefs::HasKey(prefKey)) return;
    // A saved balance is outside input: anything below zero counts as nothing.
    pendingSavedBalance = std::max(engine::Prefs::GetInt(prefKey, 0), 0);
    if (pendingSavedBalance > 0) StartRoutine(RestoreAfter(restoreDelay));
}

void MoneyAreaManager::OnFrame() {
    if (engine::Input::GetKey(engine::Key::K)) GiveMoney(debugPayment);
}

std::string MoneyAreaManager::MoneyAreaCountKey() const {
    auto* level = IdleLevelDataManager::Instance();
    return IdleLevelDataManager::MoneyAreaCountKey(level ? level->CurrentSceneName : std::string());
}

engine::Routine MoneyAreaManager::EnableColliderAfter(float seconds) {
    co_await engine::Seconds(seconds);
    if (boxCollider) boxCollider->SetEnabled(true);
}

// Payments

void MoneyAreaManager::OnProfitsUpgrade(float upgradeAmount) { profitMultiplier = baseProfitMultiplier + upgradeAmount; }

// Both factors lose their fraction before they are multiplied: n = 5 with a profit multiplier of
// 1.5 gives 7, a global multiplier of 2.9 gives 2, and 14 is paid. A product of 0 ends the call
// with nothing added or saved. The work is done in long double so that large payments reach the
// clamp instead of overflowing an int.
void MoneyAreaManager::GiveMoney(int n) {
    if (n <= 0) return;
    auto* level = IdleLevelDataManager::Instance();
    long double global = std::trunc(static_cast<long double>(level ? level->globalMoneyMultiplier : levelMoneyMultiplier));
    long double profit = std::trunc(static_cast<long double>(profitMultiplier) * n);
    int amount = ClampToBalance(profit * global);
    if (amount == 0) return;
    AddToBalance(amount);
    SaveBalance();
    ShowPlaces(amount);
    ShowPaid(amount);
    StartRoutine(ResetColliderAtFrameEnd());
}

void MoneyAreaManager::GiveMoney(int amount, float delay) { StartRoutine(GiveMoneyAfter(amount, delay)); }

void MoneyAreaManager::GiveMoneyLates(int money) { StartRoutine(GiveMoneyAfter(money, latePaymentDelay)); }

// The multipliers are applied after the wait, so an upgrade bought in the meantime already counts
// for this payment.
engine::Routine MoneyAreaManager::GiveMoneyAfter(int amount, float delay) {
    co_await engine::Seconds(delay);
    GiveMoney(amount);
}

// Adds the sum as it is, without multipliers and without saving. A restored balance was multiplied
// when it was earned, so a saved 40 has to come back as 40.
void MoneyAreaManager::SetMoney(int n) {
    if (n <= 0) return;
    AddToBalance(n);
    ShowPlaces(n);
}

void MoneyAreaManager::LoadSetMoney(int n) { SetMoney(n); }

void MoneyAreaManager::ShowPaid(int amount) {
    if (!paidText) return;
    engine::SceneObject* label = paidText->gameObject();
    // Payments made while the label is up add to it: $10 and then $5 read $15. Only the payment
    // that opens the label starts the timer, so later ones do not keep it up longer.
    if (!label->activeSelf()) {
        paidShown = 0;
        label->SetActive(true);
        StartRoutine(HidePaid());
    }
    paidShown = ClampToBalance(static_cast<long double>(paidShown) + amount);
    paidText->text.assign(1, '$').append(std::to_string(paidShown));
}

engine::Routine MoneyAreaManager::HidePaid() {
    co_await engine::Seconds(paidSeconds);
    if (paidText) paidText->gameObject()->SetActive(false);
}

void MoneyAreaManager::AddToBalance(long long amount) {
    currentMoneyCount = ClampToBalance(static_cast<long double>(currentMoneyCount) + static_cast<long double>(amount));
}

// The balance read at start is written back with every payment, even before the pile shows it.
void MoneyAreaManager::SaveBalance() const {
    if (prefKey.empty()) return;
    // With 40 waiting and a payment of 10, this writes 50; the current count alone would replace
    // the saved 40 with 10.
    engine::Prefs::SetInt(prefKey, ClampToBalance(static_cast<long double>(currentMoneyCount) + pendingSavedBalance));
}

void MoneyAreaManager::RestoreSavedBalance() {
    // The waiting sum is set to zero as it is taken. If the player came in first, the timer that
    // fires later finds 0 and SetMoney ignores it.
    int saved = std::exchange(pendingSavedBalance, 0);
    LoadSetMoney(saved);
}

engine::Routine MoneyAreaManager::RestoreAfter(float seconds) {
    co_await engine::RealSeconds(seconds);
    RestoreSavedBalance();
}

engine::Routine MoneyAreaManager::ResetColliderAtFrameEnd() {
    // A collider that is off is left alone. Switching it on here would cut short the hold after
    // creation, and a second reset in the same frame has nothing to do.
    if (!boxCollider || !boxCollider->enabled()) co_return;
    boxCollider->SetEnabled(false);
    co_await engine::EndOfFrame();
    boxCollider->SetEnabled(true);
}

// The pile

void MoneyAreaManager::ShowPlaces(int m) {
    // An old pile still vanishing is finished first, as its tween could otherwise hide notes that
    // are shown again here.
    if (vanishing) engine::Tweens::Kill(vanishing, true);
    for (int shown = 0; shown < m && singleMoneyCount < shownPlaces; ++shown) {
        int s = singleMoneyCount;
        // At each full block one bundle appears and the notes below s go. If a block were 50, s =
        // 50 would hide notes 0 to 49 and show note 58, while 50 to 57 stay from earlier steps.
        if (s != 0 && s % moneyBlockCount == 0) {
            ShowNextBundle();
            HideNotesBelow(s);
        }
        // s reaches at most shownPlaces - 1, so moneyList must hold at least shownPlaces + 8
        // notes.
        ShowOnChange(moneyList[size_t(s + 8)], true);
        ++singleMoneyCount;
    }
}

void MoneyAreaManager::ShowNextBundle() {
    // The first hidden bundle is also the lowest free place, so bundles pile up from the bottom;
    // once all are shown, nothing happens.
    auto hidden = std::find_if(moneyBlocks.begin(), moneyBlocks.end(), [](engine::SceneObject* b) { return !b->activeSelf(); });
    if (hidden != moneyBlocks.end()) ShowOnChange(*hidden, true);
}

void MoneyAreaManager::HideNotesBelow(int end) {
    // Starts where the last call ended: after a call with 50, a call with 100 visits only 50 to
    // 99. That works because ShowPlaces never shows a note below s again until RedrawAsNotes
    // resets both counters.
    for (int index = std::min(notesHiddenBelow, end); index < end; ++index) ShowOnChange(moneyList[size_t(index)], false);
    notesHiddenBelow = std::max(notesHiddenBelow, end);
}

int MoneyAreaManager::visibleNoteCount() const {
    return int(std::count_if(moneyList.begin(), moneyList.end(), [](engine::SceneObject* n) { return n->activeSelf(); }));
}

int MoneyAreaManager::visibleBundleCount() const {
    return int(std::count_if(moneyBlocks.begin(), moneyBlocks.end(), [](engine::SceneObject* b) { return b->activeSelf(); }));
}

// Collection

void MoneyAreaManager::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    // Restored before the report, so the event carries the full sum. GiveAllMoney repeats the test
    // for callers that come to it directly.
    if (pendingSavedBalance > 0) RestoreSavedBalance();
    if (currentMoneyCount <= 0) return;
    if (auto* hub = EventManager::Instance()) hub->PlayerCollectedMoney(currentMoneyCount);
    GiveAllMoney();
}

bool MoneyAreaManager::IsPlayer(const engine::Collider* other) const {
    if (!other || nLayerPlayer < 0) return false;
    if (other->gameObject()->layer == nLayerPlayer) return true;
    // A collider on another layer still counts when the body it is attached to is on the player's
    // layer.
    engine::Body* body = other->attachedBody();
    return body && body->gameObject()->layer == nLayerPlayer;
}

// A balance read at start but not yet shown is collected with the rest.
void MoneyAreaManager::GiveAllMoney() {
    if (pendingSavedBalance > 0) RestoreSavedBalance();
    int balance = currentMoneyCount;
    if (balance <= 0) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayMoneyStackSound();
    // Zero is written directly because currentMoneyCount still holds the sum here, and SaveBalance
    // would store it again.
    if (!prefKey.empty()) engine::Prefs::SetInt(prefKey, 0);
    RedrawAsNotes(balance);
    VanishFromTop(balance);
    if (auto* level = IdleLevelDataManager::Instance()) level->MoneyCollected(balance);
    currentMoneyCount = 0;
}

void MoneyAreaManager::RedrawAsNotes(int balance) {
    if (vanishing) engine::Tweens::Kill(vanishing, true);
    // One note per unit of money, up to noteCount: a balance of 12 shows notes 0 to 11, whatever
    // mix of notes and bundles stood there before.
    int shownNotes = std::min(noteCount, balance);
    for (int index = 0; index < noteCount; ++index) ShowOnChange(moneyList[size_t(index)], index < shownNotes);
    for (engine::SceneObject* bundle : moneyBlocks) ShowOnChange(bundle, false);
    // The next payment builds its pile from the start. notesHiddenBelow must go back as well, or
    // HideNotesBelow would pass over the low notes shown here.
    singleMoneyCount = 0;
    notesHiddenBelow = 0;
}

// The k-th note from the top goes after vanishSeconds * k / balance: the pile is gone within
// vanishSeconds of real time.
void MoneyAreaManager::VanishFromTop(int balance) {
    // The notes to hide are fixed now, last place first. The list and the progress are shared
    // because both tween callbacks hold their own copy of hideUpTo and must continue from the same
    // point.
    auto order = std::make_shared<std::vector<engine::SceneObject*>>();
    for (auto note = moneyList.rbegin(); note != moneyList.rend(); ++note)
        if ((*note)->activeSelf()) order->push_back(*note);
    auto gone = std::make_shared<size_t>(0);
    auto hideUpTo = [order, gone](size_t count) {
        for (; *gone < std::min(count, order->size()); ++*gone) ShowOnChange((*order)[*gone], false);
    };
    long double total = balance;
    engine::Tween& tween = engine::Tweens::Value(gameObject(), 0, 1, vanishSeconds, [hideUpTo, total](float t) {
        // The speed follows the balance, not the number of notes: with a balance of 200 and 50
        // notes, 25 are gone at t = 0.125 and all of them at 0.25. hideUpTo caps counts beyond the
        // list.
        hideUpTo(size_t(std::floor(static_cast<long double>(t) * total)));
    });
    tween.SetEase(engine::Ease::Linear).SetIgnoreTimeScale().OnComplete([this, hideUpTo, order] {
        // Hides what rounding may have left, and also what remains when ShowPlaces or
        // RedrawAsNotes ends the tween early through its id.
        hideUpTo(order->size());
        vanishing = {};
    });
    vanishing = tween.id();
}
