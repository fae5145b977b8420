// A level with the character and the MonetizationManager built from its prefab (offers, panels,
// booster icons, ticket gift panel); the test gives the floor points and the offer order.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "monetization/AdsManager.h"
#include "monetization/AdvertisementManager.h"
#include "monetization/MaxManager.h"
#include "monetization/MonetizationManager.h"
#include "monetization/MonetizationObject.h"
#include "platform/data/Prefab.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "player/PlayerWorld.h"

namespace offers_test {

struct OffersWorld {
    std::unique_ptr<player_test::PlayerWorld> level;
    MonetizationManager* manager = nullptr;
    std::vector<engine::SceneObject*> points;

    // `beforeStart` writes saved values that the manager reads before its first frame.
    explicit OffersWorld(std::vector<glm::vec3> pointPositions = {{4, 0, 0}, {0, 0, 6}, {-9, 0, 0}},
                         const std::function<void()>& beforeStart = {}) {
        level = std::make_unique<player_test::PlayerWorld>(beforeStart);
        for (size_t i = 0; i < pointPositions.size(); ++i) {
            points.push_back(level->Object("OfferPoint" + std::to_string(i)));
            points.back()->transform()->SetPosition(pointPositions[i]);
        }
        // The ad door: tickets pay at once; no advertisement is loaded.
        level->Object("MaxManager")->AddComponent<MaxManager>();
        level->Object("AdsManager")->AddComponent<AdsManager>();
        level->Object("AdvertisementManager")->AddComponent<AdvertisementManager>();
        engine::SceneObject* object = engine::Instantiate({"MonetizationManager", nlohmann::json{{"timeToShowReward", 1000.0}}});
        manager = object->GetComponent<MonetizationManager>();
        for (engine::SceneObject* point : points) manager->emptyPoints.push_back(point->transform());
        level->MoveTo({0, 0, 0});
        level->WarmUp();
    }

    void Frames(int count) { level->Frames(count); }
    void Seconds(float seconds) { level->Seconds(seconds); }
    engine::SceneObject* Panel(const engine::SceneObject* offer) const { return offer->GetComponent<MonetizationObject>()->uiPanel; }
    float Fill(const engine::SceneObject* offer) const { return offer->GetComponent<MonetizationObject>()->sliderImage->fillAmount(); }
    static std::string At(const engine::SceneObject* object) {
        const glm::vec3 p = object->transform()->position();
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.z));
    }
};

}  // namespace offers_test
