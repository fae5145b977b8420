// Handles to things that may go away, and delayed calls bound to their owner.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

struct Marker : Component {
    int value = 7;
};

struct Thing : Tracked {
    int value = 0;
};

class HandleWorld : public ::testing::Test {
protected:
    // Must stay declared before scene: members are initialised in the order of declaration, and
    // scene's initialiser calls into runtime.
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
};

TEST_F(HandleWorld, AnswersAComponentAndItsObjectUntilTheyAreDestroyed) {
    struct Case {
        const char* name;
        void (*destroy)(Runtime&, SceneObject*);
    };
    // Destroy takes effect only at the end of a frame, so the first case steps frames before the
    // handles are asked. The second relies on the replacement alone and steps none.
    const Case cases[] = {
        {"destroyed", [](Runtime& runtime, SceneObject* object) { runtime.Destroy(object); runtime.StepFrames(2); }},
        // The old scene's memory stays a while after a new one replaces it.
        {"its scene replaced", [](Runtime& runtime, SceneObject*) { runtime.NewActiveScene("Next", 2); }},
    };
    for (const Case& each : cases) {
        // Asks the runtime for the active scene each time instead of using the fixture's scene,
        // because a case may replace the scene; one added after it would otherwise build in the
        // old one.
        SceneObject* object = runtime.activeScene().CreateObject("object");
        Marker* marker = object->AddComponent<Marker>();
        Handle<Marker> handle = marker;
        Handle<SceneObject> objectHandle = object;
        runtime.StepFrames(3);
        ASSERT_EQ(handle.Get(), marker) << each.name;
        EXPECT_EQ(handle->value, 7);
        EXPECT_EQ(objectHandle.Get(), object);
        each.destroy(runtime, object);
        EXPECT_EQ(handle.Get(), nullptr) << each.name;
        EXPECT_FALSE(handle) << each.name;
        EXPECT_EQ(objectHandle.Get(), nullptr) << each.name;
    }
}

TEST(Handle, AThingMadeWhereAGoneOneWasIsNotTakenForIt) {
    auto first = std::make_unique<Thing>();
    Handle<Thing> old = first.get();
    first.reset();
    // The next things take the freed slot, and perhaps the freed memory.
    auto second = std::make_unique<Thing>();
    Handle<Thing> fresh = second.get();
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(fresh.Get(), second.get());
    // Equality has to tell the two apart even if both refer to the same reused slot or address.
    EXPECT_FALSE(old == fresh);
}

TEST(Handle, ARetiredThingIsGoneThoughItsMemoryStays) {
    Thing thing;
    Handle<Thing> before = &thing;
    // Ends the thing's identity without freeing it, so a handle made before and one made
    // afterwards from the same address both answer null.
    thing.Retire();
    EXPECT_EQ(before.Get(), nullptr);
    EXPECT_EQ(Handle<Thing>(&thing).Get(), nullptr);
}

TEST(Handle, ACopyIsAThingOfItsOwn) {
    std::optional<Thing> original{Thing{}};
    // The copy needs an identity of its own. If it shared the original's, resetting the optional
    // below would turn toCopy null as well.
    Thing copy = *original;
    Handle<Thing> toCopy = &copy;
    original.reset();
    EXPECT_EQ(toCopy.Get(), &copy);
    EXPECT_FALSE(Handle<Thing>());
}

TEST_F(HandleWorld, ADelayedCallRunsOnlyWhileItsOwnerLives) {
    struct Case {
        const char* name;
        bool ownerGoesFirst;
        bool runs;
    };
    const Case cases[] = {{"owner alive", false, true}, {"owner destroyed before the call is due", true, false}};
    for (const Case& each : cases) {
        SceneObject* owner = scene.CreateObject("owner");
        Marker* part = owner->AddComponent<Marker>();
        bool ran = false;
        // Bound to the component, so destroying its object cancels the call. It is due at 0.5 s
        // and the loop steps a full second, so a false ran means cancelled, not late.
        Tweens::DelayedCall(*part, 0.5f, [&ran] { ran = true; });
        if (each.ownerGoesFirst) runtime.Destroy(owner);
        runtime.StepSeconds(1);
        EXPECT_EQ(ran, each.runs) << each.name;
    }
}

}  // namespace
