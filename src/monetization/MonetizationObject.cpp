/*
 * Fills a ring while the player stands still on the trigger, then opens the offer's panel.
 * OnTriggerStay does the counting in `timer`, and moving or leaving sets it back to zero.
 * `isUiOpen` blocks refilling until the player leaves or the object is activated again. OnStart
 * has to resolve the player layer first, because IsPlayer refuses every collider before that.
 */
#include "monetization/MonetizationObject.h"

#include <algorithm>
#include <optional>

#include "core/CharacterSighting.h"
#include "platform/camera/Camera.h"
#include "platform/data/Layers.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace {

void Face(engine::SceneObject* object, const glm::vec3& at) {
    if (object) object->transform()->LookAt(at);
}

}  // namespace

void MonetizationObject::OnStart() {
    nLayerPlayer = engine::Layers::ToIndex(playerTag);
    SetFill(0);
}

void MonetizationObject::OnActivate() {
    SetFill(0);
    isUiOpen = false;
}

void MonetizationObject::OnFrame() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const glm::vec3 at = camera->transform()->position();
    Face(sliderParent, at);
    Face(txtobj, at);
    Face(timerGj, at);
}

void MonetizationObject::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayer(other)) Show(sliderParent, true);
}

void MonetizationObject::OnTriggerExit(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    SetFill(0);
    timer = 0;
    isUiOpen = false;
}

void MonetizationObject::OnTriggerStay(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    const std::optional<CharacterSighting> character = SightCharacter();
    const bool moving = character && character->speed != 0;
    if (moving || isUiOpen) {
        Show(sliderParent, false);
        SetFill(0);
        timer = 0;
        return;
    }
    Show(sliderParent, true);
    // At 3 per second and steps of 0.1 s the timer reads 0.3, 0.6, 0.9, 1.2; the fourth step is
    // clamped to 1 and opens the panel.
    timer += engine::Time::Delta() * fillPerSecond;
    SetFill(timer);
    if (!sliderImage || sliderImage->fillAmount() < 1) return;
    isUiOpen = true;
    Show(uiPanel, true);
}

bool MonetizationObject::IsPlayer(const engine::Collider* other) const {
    if (!other || nLayerPlayer < 0) return false;
    if (other->gameObject()->layer == nLayerPlayer) return true;
    // The collider may sit on a child object with another layer, so the body it is attached to is
    // tested too.
    engine::Body* body = other->attachedBody();
    return body && body->gameObject()->layer == nLayerPlayer;
}

void MonetizationObject::SetFill(float value) {
    if (sliderImage) sliderImage->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}
