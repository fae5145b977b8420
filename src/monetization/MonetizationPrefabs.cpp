// The monetization folder's prefabs: the run-wide ad orchestration (for the loading scene), the
// level's ad door and its no-connection notice, the ads switch and the label pair of ad buttons.
#include <nlohmann/json.hpp>

#include "core/GamePrefabs.h"
#include "monetization/AdButton.h"
#include "monetization/AdsManager.h"
#include "monetization/AdvertisementManager.h"
#include "monetization/InterRemoteConfig.h"
#include "monetization/MaxManager.h"
#include "monetization/OffersPrefabs.h"
#include "monetization/RewardsPrefabs.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/Widgets.h"

using namespace engine::prefab;

namespace {

// The notice: a dimmed screen, a card with the message and a close control that hides it again.
SceneObject* BuildNoConnectionNotice(SceneObject& owner, BuildContext& context) {
    SceneObject* notice = context.scene.CreateObject("NoWifiUI", owner.transform());
    notice->AddComponent<engine::Canvas>()->sortOrder = 30;   // over every panel that may ask for an advertisement
    const glm::vec2 centre{0.5f, 0.5f};
    SceneObject& dim = *widgets::Shade(context, *notice)->gameObject();
    SceneObject& card = *widgets::Panel(context, dim, "Card", centre, {0, 0}, {820, 520}, {1, 1, 1, 1})->gameObject();
    widgets::Label(context, card, "Title", centre, {0, 130}, {760, 100}, 64, "No Internet")->color = {0.15f, 0.15f, 0.2f, 1};
    widgets::Label(context, card, "Message", centre, {0, 10}, {760, 120}, 40, "No video is available right now.")->color =
        {0.3f, 0.3f, 0.35f, 1};
    engine::Button* close = widgets::PushButton(context, card, "Close", centre, {0, -160}, {360, 110}, {0.95f, 0.55f, 0.15f, 1});
    widgets::Label(context, *close->gameObject(), "Caption", centre, {0, 0}, {360, 110}, 48, "OK");
    close->onClick.AddListener([notice] { notice->SetActive(false); }, notice);
    notice->SetActive(false);
    return notice;
}

void RegisterAdOrchestration() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"MaxManager", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           object.AddComponent<MaxManager>();
                       }});
    registry.Register({"AdsManager", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           object.AddComponent<AdsManager>();
                       }});
    registry.Register({"InterRemoteConfig", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           object.AddComponent<InterRemoteConfig>();
                       }});
    registry.Register({"AdvertisementManager", {OptionalRef("noWifiUI")},
                       [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           auto* advertisements = object.AddComponent<AdvertisementManager>();
                           advertisements->noWifiUI = p.Ref("noWifiUI");
                           if (!advertisements->noWifiUI) advertisements->noWifiUI = BuildNoConnectionNotice(object, context);
                       }});
}

// An ad button's labels: "FREE" with the advertisement mark, or the ticket mark. A scene that draws
// its own labels names them.
void RegisterAdButton() {
    engine::PrefabRegistry::Instance().Register(
        {"AdButton", {OptionalRef("freeTextObj"), OptionalRef("ticketObj")},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             auto* button = object.AddComponent<AdButton>();
             button->freeTextObj = p.Ref("freeTextObj");
             button->ticketObj = p.Ref("ticketObj");
             const glm::vec2 centre{0.5f, 0.5f};
             if (!button->freeTextObj)
                 button->freeTextObj =
                     widgets::Label(context, object, "FreeText", centre, {0, 0}, {260, 80}, 40, "FREE")->gameObject();
             if (!button->ticketObj)
                 button->ticketObj =
                     widgets::Label(context, object, "TicketText", centre, {0, 0}, {260, 80}, 40, "1 TICKET")->gameObject();
         }});
}

}  // namespace

void RegisterMonetizationPrefabs() {
    RegisterAdOrchestration();
    RegisterAdButton();
    RegisterOffersPrefabs();
    RegisterRewardsPrefabs();
}
