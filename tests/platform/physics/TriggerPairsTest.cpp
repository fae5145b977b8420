/*
 * Follows trigger pairs through their life: which colliders form one, when Enter, Stay and Exit
 * are told and to whom, and what ends a pair silently. Tests change the scene between steps or
 * from inside an Enter handler, step again, and compare the counts kept by the recorders with the
 * world's pair count. Two endings are kept apart throughout: colliders that separate give an Exit,
 * while switching off or destroying a side drops the pair with no call. The number of steps
 * matters, because a pair's first step gives Enter and later ones give Stay.
 */
#include <functional>

#include "platform/physics/PhysicsFixture.h"

using namespace physics_test;

TEST_F(PhysicsTest, TriggerPairEntersStaysAndExitsTellingBothSides) {
    SceneObject* stand = TriggerBox("Stand", {0, 0, 0});
    SceneObject* player = Mover("Player", {10, 0, 0});
    // A step with the two far apart shows that being near no one gives no calls, so the counts
    // below start from zero.
    StepPhysics();
    EXPECT_EQ(Log(stand).calls() + Log(player).calls(), 0);

    player->transform()->SetPosition({0.5f, 0, 0});
    StepPhysics();
    EXPECT_EQ(Log(stand).enters, 1);
    EXPECT_EQ(Log(player).enters, 1);
    EXPECT_EQ(Log(stand).stays + Log(player).stays, 0) << "the step a pair starts is its Enter only";
    // Each side is handed the other side's collider, not its own.
    EXPECT_EQ(Log(stand).others.back(), player->GetComponent<Collider>());
    EXPECT_EQ(Log(player).others.back(), stand->GetComponent<Collider>());

    StepPhysics(3);
    EXPECT_EQ(Log(stand).stays, 3);
    EXPECT_EQ(Log(player).stays, 3);
    EXPECT_EQ(Log(stand).enters + Log(player).enters, 2);

    player->transform()->SetPosition({10, 0, 0});
    // Two steps, so that an Exit repeated on the second would show. The stays keep at 3 because
    // the step that ends a pair is not a Stay as well.
    StepPhysics(2);
    EXPECT_EQ(Log(stand).exits, 1);
    EXPECT_EQ(Log(player).exits, 1);
    EXPECT_EQ(Log(stand).stays, 3);
    EXPECT_EQ(Log(player).others.back(), stand->GetComponent<Collider>());
}

TEST_F(PhysicsTest, BodyOnAnAncestorMakesTheChildColliderCountAndBothObjectsAreTold) {
    SceneObject* stand = TriggerBox("Stand", {0, 0, 0});
    SceneObject* worker = Place("Worker", {10, 0, 0});
    // The body is on the root while the collider is on the child, so the collider counts as a
    // body's only through its ancestor.
    worker->AddComponent<Body>()->isKinematic = true;
    worker->AddComponent<TriggerRecorder>();
    SceneObject* model = Place("Model", {10, 0, 0}, worker);
    auto* feet = AddCollider<SphereCollider>(model, false);
    model->AddComponent<TriggerRecorder>();
    StepPhysics();

    worker->transform()->SetPosition({0, 0, 0});
    StepPhysics();
    EXPECT_EQ(Log(stand).enters, 1);
    // The trigger is handed the child's collider that touched it, though the body is on the
    // parent. On the other side both the collider's object and the body's object are called.
    EXPECT_EQ(Log(stand).others.back(), feet);
    EXPECT_EQ(Log(model).enters, 1);
    EXPECT_EQ(Log(worker).enters, 1);
    EXPECT_EQ(Log(worker).others.back(), stand->GetComponent<Collider>());
}

TEST_F(PhysicsTest, TriggerMovedOntoAStandingBodyIsRefiledAndPairs) {
    SceneObject* area = TriggerBox("MoneyArea", {20, 0, 20});
    SceneObject* player = Mover("Player", {0, 0, 0});
    StepPhysics();
    // Here the side without a body moves and the body stands still. The new overlap must be found
    // from the trigger's new place, and the one below ended the same way when it leaves.
    area->transform()->SetPosition({0.5f, 0, 0});
    StepPhysics();
    EXPECT_EQ(Log(area).enters, 1);
    area->transform()->SetPosition({-20, 0, 0});
    StepPhysics();
    EXPECT_EQ(Log(player).exits, 1);
}

// The box reaches 200 units from the origin on x and z, so Far at (150, -170) is inside. A trigger
// of this size has to be found from places far from its centre.
TEST_F(PhysicsTest, FloorSizedTriggerFindsBodiesAnywhere) {
    SceneObject* floor = TriggerBox("Floor", {0, 0, 0}, {400, 1, 400});
    SceneObject* near = Mover("Near", {1, 0, 1});
    SceneObject* far = Mover("Far", {150, 0, -170});
    StepPhysics();
    EXPECT_EQ(Log(floor).enters, 2);
    EXPECT_EQ(Log(near).enters, 1);
    EXPECT_EQ(Log(far).enters, 1);
}

// Which pairs of overlapping colliders make a trigger pair.
struct PairCase {
    const char* name;
    bool firstTrigger, firstBody, secondTrigger, secondBody;
    bool secondIsChildOfFirst;
    bool expectPair;
    friend void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }
};

class TriggerPairRules : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairRules, PairExistsOnlyWhereATriggerMeetsABodyOfAnotherObject) {
    const PairCase& c = GetParam();
    SceneObject* first = Place("First", {0, 0, 0});
    AddCollider<SphereCollider>(first, c.firstTrigger);
    if (c.firstBody) first->AddComponent<Body>()->isKinematic = true;
    first->AddComponent<TriggerRecorder>();
    // The position is in world space even under a parent, so the two balls overlap in each case
    // and only the flags decide whether they pair.
    SceneObject* second = Place("Second", {0.3f, 0, 0}, c.secondIsChildOfFirst ? first : nullptr);
    AddCollider<SphereCollider>(second, c.secondTrigger);
    if (c.secondBody) second->AddComponent<Body>()->isKinematic = true;
    second->AddComponent<TriggerRecorder>();
    // The second step would show a pair being entered twice. One entry per side must remain
    // however long the pair lasts.
    StepPhysics(2);
    int expected = c.expectPair ? 1 : 0;
    EXPECT_EQ(Log(second).enters, expected);
    EXPECT_EQ(world().pairCount(), expected);
    // The first object's count is left out when it is the parent, since a body's object is also
    // told about pairs of colliders below it.
    if (!c.secondIsChildOfFirst) {
        EXPECT_EQ(Log(first).enters, expected) << "exactly one pair, told once per side";
    }
}

// A pair needs a trigger on one side and a body on the other. A trigger that carries the only body
// fails against a static solid, because nothing opposite it has a body. Two triggers with bodies
// meet the rule both ways round yet make one pair. In the last case the child trigger faces a
// solid with a body, but both belong to that same body, so they do not pair.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPairRules,
    ::testing::Values(PairCase{"StaticTriggerAndBodySolid", true, false, false, true, false, true},
                      PairCase{"StaticTriggerAndBodyTrigger", true, false, true, true, false, true},
                      PairCase{"BodyTriggerAndOtherBodySolid", true, true, false, true, false, true},
                      PairCase{"TwoBodyTriggers", true, true, true, true, false, true},
                      PairCase{"BodyTriggerAndStaticSolid", true, true, false, false, false, false},
                      PairCase{"StaticTriggerAndStaticSolid", true, false, false, false, false, false},
                      PairCase{"TwoStaticTriggers", true, false, true, false, false, false},
                      PairCase{"TwoBodySolids", false, true, false, true, false, false},
                      PairCase{"TriggerAndSolidOfTheSameBody", false, true, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching a side off drops the pair without an exit; switching it on gives a fresh Enter.
struct ToggleCase {
    const char* name;
    std::function<void(SceneObject* stand, SceneObject* player, bool on)> toggle;
    friend void PrintTo(const ToggleCase& c, std::ostream* out) { *out << c.name; }
};

class TriggerToggles : public PhysicsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(TriggerToggles, SwitchingOffDropsThePairWithoutExitAndBackOnEntersAfresh) {
    const ToggleCase& c = GetParam();
    SceneObject* stand = TriggerBox("Stand", {0, 0, 0});
    SceneObject* player = Mover("Player", {0.5f, 0, 0});
    // The first step enters and the second stays, which is why the player's stays stand at 1 from
    // here until the pair is made again.
    StepPhysics(2);
    ASSERT_EQ(Log(stand).enters, 1);
    ASSERT_EQ(Log(player).enters, 1);

    c.toggle(stand, player, false);
    StepPhysics(3);
    EXPECT_EQ(Log(stand).exits + Log(player).exits, 0);
    EXPECT_EQ(Log(player).stays, 1) << "no stays while switched off";
    // The missing exits alone could mean that the pair was still held; the count shows that it is
    // gone.
    EXPECT_EQ(world().pairCount(), 0);

    c.toggle(stand, player, true);
    StepPhysics();
    EXPECT_EQ(Log(stand).enters, 2);
    EXPECT_EQ(Log(player).enters, 2);
    // The re-entered pair goes on like a new one: its second step is a Stay, taking the count from
    // 1 to 2.
    StepPhysics();
    EXPECT_EQ(Log(player).stays, 2);
    EXPECT_EQ(Log(stand).exits + Log(player).exits, 0);
}

// Disabling only the Body leaves the player's collider enabled, but it then counts as static, so
// the pair no longer has a body opposite the trigger and is dropped like the others.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerToggles,
    ::testing::Values(
        ToggleCase{"TriggerColliderDisabled",
                   [](SceneObject* stand, SceneObject*, bool on) { stand->GetComponent<Collider>()->SetEnabled(on); }},
        ToggleCase{"BodyColliderDisabled",
                   [](SceneObject*, SceneObject* player, bool on) { player->GetComponent<Collider>()->SetEnabled(on); }},
        ToggleCase{"BodyDisabled",
                   [](SceneObject*, SceneObject* player, bool on) { player->GetComponent<Body>()->SetEnabled(on); }},
        ToggleCase{"TriggerObjectDeactivated", [](SceneObject* stand, SceneObject*, bool on) { stand->SetActive(on); }},
        ToggleCase{"BodyObjectDeactivated", [](SceneObject*, SceneObject* player, bool on) { player->SetActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ColliderResetWithinAFrameGivesAFreshEnterAndNoExit) {
    SceneObject* stand = TriggerBox("ChipsCreator", {0, 0, 0});
    SceneObject* player = Mover("Player", {0.5f, 0, 0});
    StepPhysics(2);
    auto* collider = stand->GetComponent<Collider>();
    // No step runs between the two calls, so none ever finds the collider disabled. Comparing its
    // state from step to step would show no change; the switch itself has to end the old pair.
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(Log(stand).enters, 2);
    EXPECT_EQ(Log(player).enters, 2);
    EXPECT_EQ(Log(player).stays, 1);
    EXPECT_EQ(Log(stand).exits + Log(player).exits, 0);
}

TEST_F(PhysicsTest, DestroyedObjectDropsItsPairsWithoutExit) {
    SceneObject* stand = TriggerBox("Stand", {0, 0, 0});
    SceneObject* player = Mover("Player", {0.5f, 0, 0});
    StepPhysics();
    ASSERT_EQ(Log(player).enters, 1);
    // From here only the player's recorder and the world are read, since the stand's own
    // components go with it.
    runtime.Destroy(stand);
    StepPhysics(3);
    EXPECT_EQ(Log(player).exits, 0);
    EXPECT_EQ(world().pairCount(), 0);
    // The one collider left is the player's ball, so the destroyed box is no longer counted.
    EXPECT_EQ(world().colliderCount(), 1);
}

TEST_F(PhysicsTest, HandlerThatDisablesTheTriggerDuringEnterEndsThePairQuietly) {
    SceneObject* stand = TriggerBox("Stand", {0, 0, 0});
    auto* standCollider = stand->GetComponent<Collider>();
    // The handler switches off its own collider while the calls for this pair are still being
    // given out, so those that come after it must be held back.
    Log(stand).onEnter = [standCollider](Collider*) { standCollider->SetEnabled(false); };
    auto* later = stand->AddComponent<TriggerRecorder>();   // after the switching one on the same object
    SceneObject* player = Mover("Player", {0.5f, 0, 0});
    // The first recorder hears the Enter, and its handler drops the pair before the second
    // recorder and the player are reached. The two later steps find a disabled trigger and add
    // nothing, not even an Exit for the side that had been told.
    StepPhysics(3);
    EXPECT_EQ(Log(stand).enters, 1);
    EXPECT_EQ(later->calls(), 0) << "a dropped pair gets no further calls";
    EXPECT_EQ(Log(player).calls(), 0);
    EXPECT_EQ(Log(stand).stays + Log(stand).exits, 0);

    // The handler has to go first, or enabling the collider would only lead to its being disabled
    // again during the next Enter.
    Log(stand).onEnter = nullptr;
    standCollider->SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(Log(stand).enters, 2);
    EXPECT_EQ(later->enters, 1);
    EXPECT_EQ(Log(player).enters, 1);
}

TEST_F(PhysicsTest, ComponentDeactivatedEarlierInTheDispatchIsNotCalled) {
    SceneObject* first = TriggerBox("FirstStand", {0, 0, 0});
    SceneObject* second = TriggerBox("SecondStand", {0.2f, 0, 0});
    SceneObject* player = Mover("Player", {0.5f, 0, 0});
    auto* secondLog = &Log(second);
    // This disables the second stand's recorder and not its collider. That pair stays valid, so
    // the player still hears both Enters while the switched-off recorder hears none. The two
    // stands overlap each other too, but neither has a body, so they form no pair.
    Log(first).onEnter = [secondLog](Collider*) { secondLog->SetEnabled(false); };
    StepPhysics(2);
    EXPECT_EQ(Log(first).enters, 1);
    EXPECT_EQ(secondLog->calls(), 0);
    EXPECT_EQ(Log(player).enters, 2) << "the second pair itself still stands";
}

TEST_F(PhysicsTest, HandlerMovingTheBodyAwayGivesAnExitNextStep) {
    SceneObject* stand = TriggerBox("Stand", {0, 0, 0});
    SceneObject* player = Mover("Player", {0.5f, 0, 0});
    // Unlike disabling, moving the body does not drop the pair during the calls. The next step
    // finds the two apart and ends it in the ordinary way, with an Exit for both sides.
    Log(stand).onEnter = [player](Collider*) { player->transform()->SetPosition({30, 0, 0}); };
    StepPhysics(2);
    EXPECT_EQ(Log(stand).enters, 1);
    EXPECT_EQ(Log(stand).exits, 1);
    EXPECT_EQ(Log(player).exits, 1);
}

// Neither collider moves on its own, yet each change to a size, an offset, a parent or the trigger
// flag makes or breaks the pair at the next step; with no change the pair stays.
TEST_F(PhysicsTest, StandingPairFollowsEveryChangeOfItsColliders) {
    SceneObject* holder = Place("Holder", {0, 0, 0});
    SceneObject* stand = Place("Stand", {0, 0, 0}, holder);
    auto* box = AddCollider<BoxCollider>(stand, true);
    box->size = glm::vec3(2);
    stand->AddComponent<TriggerRecorder>();
    SceneObject* player = Mover("Player", {1.2f, 0, 0});   // its ball reaches in to x = 0.7
    player->GetComponent<Body>()->isKinematic = true;      // not pushed out of a solid box
    auto* ball = player->GetComponent<SphereCollider>();
    StepPhysics();
    ASSERT_EQ(Log(stand).enters, 1);

    // The steps build on each other, so their order matters. The ball's near side is at x = 0.7.
    // Shrinking the box puts its face at 0.5 and parts them; a radius of 1 brings the ball in to
    // 0.2. Shifting the centre by 0.5 moves the face to 1, and with the holder at -3 the box ends
    // at -2. The last two leave the overlap as it is and change only whether it counts as a
    // trigger pair.
    const struct {
        const char* change;
        std::function<void()> make;
        bool together;
    } cases[] = {
        {"nothing", [] {}, true},
        {"the box shrunk", [&] { box->size = glm::vec3(1); }, false},
        {"nothing after the shrink", [] {}, false},
        {"the ball grew", [&] { ball->radius = 1.0f; }, true},
        {"the ball shrunk", [&] { ball->radius = 0.5f; }, false},
        {"the box's centre shifted", [&] { box->center = {0.5f, 0, 0}; }, true},
        {"the holder moved", [&] { holder->transform()->SetPosition({-3, 0, 0}); }, false},
        {"the holder back", [&] { holder->transform()->SetPosition({0, 0, 0}); }, true},
        {"the box made solid", [&] { box->isTrigger = false; }, false},
        {"the box a trigger again", [&] { box->isTrigger = true; }, true},
    };
    // Holds whether the pair stood before the current change; it begins true because of the Enter
    // asserted above.
    bool together = true;
    for (const auto& step : cases) {
        const int stays = Log(stand).stays;
        step.make();
        StepPhysics(2);
        // Enters less exits is 1 while a pair is open and 0 once it has ended. A silent drop would
        // leave it at 1, so this also shows that these changes, the trigger flag included, end a
        // pair with an Exit.
        EXPECT_EQ(Log(stand).enters - Log(stand).exits, step.together ? 1 : 0) << step.change;
        EXPECT_EQ(Log(player).enters - Log(player).exits, step.together ? 1 : 0) << step.change;
        // Over two steps a pair that already stood gives 2 stays. A new one spends its first step
        // on Enter and gives 1, and a parted one gives 0. A standing pair wrongly remade would
        // therefore show up as 1.
        const int expectedStays = !step.together ? 0 : together ? 2 : 1;
        EXPECT_EQ(Log(stand).stays - stays, expectedStays) << step.change;
        together = step.together;
    }
}
