// The game's own goods drawn with the game's own models: whatever a station holds, its pile stands
// no taller than a person and keeps to the station, with a count for what it leaves out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/Models.h"
#include "client/RenderList.h"
#include "client/SceneDrawer.h"
#include "platform/render/Look.h"
#include "stations/MoneyAreaManager.h"
#include "stations/StationsWorld.h"

using namespace client;

namespace {

constexpr float personHeight = 1.9f;

// How far a drawn part reaches above and around its centre.
glm::vec3 HalfExtent(const RenderItem& item) {
    glm::vec3 half{0};
    for (int axis = 0; axis < 3; ++axis)
        for (int column = 0; column < 3; ++column) half[axis] += 0.5f * std::abs(item.model[column][axis]);
    return half;
}

struct Reach {
    glm::vec3 min{1e9f}, max{-1e9f};
};

Reach ReachOf(const RenderList& list) {
    Reach reach;
    for (const RenderItem& item : list.items) {
        glm::vec3 centre = item.model[3], half = HalfExtent(item);
        reach.min = glm::min(reach.min, centre - half);
        reach.max = glm::max(reach.max, centre + half);
    }
    return reach;
}

class GamePilesTest : public ::testing::Test {
protected:
    void Collect(const engine::Scene& scene) {
        list.Clear();
        drawer.CollectScene(scene, list);
    }

    stations_test::StationsWorld world;
    SceneDrawer drawer;   // the game's own models
    RenderList list;
};

// A counter's column of 200 bottles, or any other good a station stacks on one spot or under one
// holder, is laid out as a pile that a person could look over.
TEST_F(GamePilesTest, EveryGoodAStationStacksPilesUnderAPersonsHeight) {
    const char* const stacked[] = {"stations.bottle",   "stations.chips",           "customers.saucedChips",
                                   "customers.package", "customers.preparedPackage", "stations.money_note",
                                   "stations.money_bundle"};
    for (const char* look : stacked) {
        const Model* model = ModelLibrary::Shared().Find(look);
        ASSERT_NE(model, nullptr) << look;
        EXPECT_TRUE(model->piles) << look << " would stand as a pole";
        world.Restart(false);
        engine::SceneObject* holder = world.Object("Holder");
        holder->transform()->SetPosition({5, 1, 5});
        if (!model->pile.holderLook.empty())
            engine::LookTable::Attach(*world.Object("Mat", holder), std::string_view(model->pile.holderLook));
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject* good = world.Object(look, model->pile.byHolder ? holder : nullptr);
            good->transform()->SetPosition({5, 1 + 0.4f * float(i), 5});
            engine::LookTable::Attach(*good, std::string_view(look));
        }
        Collect(world.runtime->activeScene());
        const Reach reach = ReachOf(list);
        EXPECT_LE(reach.max.y, 1 + personHeight) << look << " piles higher than a person";
        EXPECT_GE(reach.min.y, 1 - 0.5f) << look << " sinks below its foot";
        ASSERT_FALSE(list.captions.empty()) << look << ": two hundred goods and no count";
        EXPECT_EQ(list.captions.back().text, "\u00d7200") << look;
    }
}

// A money area full of notes and bundles shows them as piles on its own mat, not as a strip of
// bundles rising out of it.
TEST_F(GamePilesTest, AFullMoneyAreaPilesItsBillsOnItsMat) {
    struct Case {
        const char* name;
        int balance;
        bool collecting;   // the moment of collection shows every note the balance covers
        float yaw;
    };
    const Case cases[] = {{"a few notes", 5, false, 0}, {"notes and bundles", 300, false, 0},
                          {"the fullest pile", 1992, false, 0}, {"turned a quarter", 1992, false, 90},
                          {"being collected", 1992, true, 0}};
    for (const Case& c : cases) {
        world.Restart();
        MoneyAreaManager* area = world.Make<MoneyAreaManager>("stations.MoneyArea", {{"prefKey", "Area"}}, {20, 0, 20});
        ASSERT_NE(area, nullptr);
        area->transform()->SetLocalEulerAngles({0, c.yaw, 0});
        world.Frames(1);
        area->SetMoney(c.balance);
        if (c.collecting) area->GiveAllMoney();

        Collect(world.runtime->activeScene());
        // The bills are everything above the mat.
        const engine::Transform* plate = area->transform()->Find("Plate");
        ASSERT_NE(plate, nullptr);
        const glm::vec3 matCentre = plate->position();
        int bills = 0;
        for (const RenderItem& item : list.items) {
            glm::vec3 centre = item.model[3];
            if (centre.y < 0.06f) continue;   // the mat
            ++bills;
            glm::vec3 half = HalfExtent(item);
            EXPECT_LE(centre.y + half.y, personHeight) << c.name;
            EXPECT_LE(std::abs(centre.x - matCentre.x) + half.x, 1.25f) << c.name << ": a bill off the mat";
            EXPECT_LE(std::abs(centre.z - matCentre.z) + half.z, 1.25f) << c.name << ": a bill off the mat";
        }
        EXPECT_GT(bills, 0) << c.name;
    }
}

// Notes the pool lends out fly from the character to a pad, or from the money area to the character,
// and a paid note waits shrunk to nothing until the run ends; all of them hang under the pool. They
// are drawn where they are, and no count stands anywhere but over drawn goods.
TEST_F(GamePilesTest, NotesOnLoanFromThePoolAreNoPile) {
    struct Case {
        const char* name;
        float scale;
    };
    const Case cases[] = {{"in flight", 1}, {"shrunk away after paying", 0}};
    for (const Case& c : cases) {
        world.Restart();
        world.pools->moneyTemplate = {"stations.MoneyNote"};
        MoneyAreaManager* area = world.Make<MoneyAreaManager>("stations.MoneyArea", {{"prefKey", "Area"}}, {20, 0, 20});
        ASSERT_NE(area, nullptr);
        world.Frames(1);
        area->SetMoney(1992);
        std::vector<glm::vec3> flying;
        for (int i = 0; i < 150; ++i) {
            engine::SceneObject* note = world.pools->GetMoneyFromPool();
            ASSERT_NE(note, nullptr);
            ASSERT_NE(note->transform()->parent(), area->transform());
            glm::vec3 at{-6 + 0.08f * float(i), 1.5f, -4};
            note->transform()->SetPosition(at);
            note->transform()->SetLocalScale(glm::vec3(c.scale));
            flying.push_back(at);
        }

        Collect(world.runtime->activeScene());
        if (c.scale > 0)
            for (glm::vec3 at : flying) {
                bool drawn = false;
                for (const RenderItem& item : list.items)
                    drawn = drawn || glm::length(glm::vec3(item.model[3]) - at) < 0.6f;
                EXPECT_TRUE(drawn) << c.name << ": a note flying at x " << at.x << " is drawn elsewhere";
            }
        for (const WorldCaption& caption : list.captions) {
            if (!caption.count) continue;
            bool overGoods = false;
            for (const RenderItem& item : list.items) {
                glm::vec3 centre = item.model[3], half = HalfExtent(item);
                if (half.x <= 0 || half.y <= 0 || half.z <= 0 || centre.y > caption.at.y) continue;
                overGoods = overGoods || glm::length(glm::vec2(centre.x - caption.at.x, centre.z - caption.at.z)) < 1.5f;
            }
            EXPECT_TRUE(overGoods) << c.name << ": " << caption.text << " floats where no pile is drawn";
        }
    }
}

}  // namespace
