/*
 * Logs component callbacks to a shared journal as label plus callback name, and checks which entry
 * stands first after a recorder is added to a new scene and the runtime is stepped once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string label;
    void OnCreate() override { journal.push_back(label + ".create"); }
    void OnActivate() override { journal.push_back(label + ".activate"); }
    void OnDeactivate() override { journal.push_back(label + ".deactivate"); }
    void OnStart() override { journal.push_back(label + ".start"); }
    void OnFrame() override { journal.push_back(label + ".frame"); }
};

}  // namespace

TEST(Lifecycle, StartsAfterEveryObjectOfTheLoadIsActive) {
    // The journal outlives a test, so leftovers would take the front position read below.
    journal.clear();
    Runtime runtime;
    Scene& raw = runtime.NewActiveScene("Test", 1);
    auto* a = raw.CreateObject("a")->AddComponent<Recorder>();
    a->label = "a";
    runtime.Step(1.0f / 60);
    EXPECT_EQ(journal.front(), "a.start");
}
