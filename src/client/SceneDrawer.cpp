/*
 * Turns the runtime's scenes into one frame's RenderList of placed meshes, ground rectangles and
 * captions. CollectScene walks the objects once: particles, plain looks and ordinary models go
 * straight into the list, while carried goods, piling goods and furniture footprints are gathered
 * in scratch members. Once the walk is over the gathered goods are sorted into groups and placed.
 * Every model ends in AddModel, which animates it from clock and a seed made from the object's ID.
 * Only the walkers' sway and the model lookup carry over from frame to frame.
 */
#include "client/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "client/ClientCamera.h"
#include "client/Models.h"
#include "client/PileLayout.h"
#include "client/StackSway.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace client {

namespace {

// At 2.2 cycles a second one cycle takes about 0.45 s.
constexpr float stepsPerSecond = 2.2f;     // full walk cycles
constexpr float swingDegrees = 32;
constexpr float bobHeight = 0.07f;
constexpr int carriedShown = 14;   // of one kind on one back

// Whether the model's parts stand where they stood last frame, unless the game moves the object:
// what the model animates itself, and what it says moves, does not.
bool StaysPut(const Model& model) {
    return !model.walks && !model.moves && model.bounce == 0 && model.spin == 0 && !model.piles && !model.carried;
}

// The last factor acts first: the unit box is stretched by size, then shifted by offset, then
// placed by the object. With size 2 and offset 1 along an axis, the face at 0.5 lands at 2 in
// object space.
glm::mat4 LookModel(const engine::SceneObject& object, const engine::LookData& look) {
    glm::mat4 model = glm::translate(object.transform()->localToWorld(), look.offset);
    return glm::scale(model, look.size);
}

// Looks are added as exactly MeshLook, so a type comparison spares a cast per component.
const engine::MeshLook* AsMeshLook(const engine::Component& component) {
    return typeid(component) == typeid(engine::MeshLook) ? static_cast<const engine::MeshLook*>(&component)
                                                         : nullptr;
}

// A number of its own for every object, steady from frame to frame and from run to run: it picks
// outfits and phases.
uint32_t ObjectSeed(const engine::SceneObject& object) {
    // Adding 1 in 64 bits keeps ID 0 from hashing to 0 and cannot wrap for ID -1. The upper half
    // is returned because the multiplication mixes those bits best.
    auto bits = uint64_t(uint32_t(object.GetInstanceID())) + 1;
    bits ^= bits >> 17;
    bits *= 0x9E3779B97F4A7C15ull;
    return uint32_t(bits >> 32);
}

// The animator is looked for through the object's parents; without one the figure stands.
bool IsWalking(const engine::SceneObject& object) {
    const engine::Animator* animator = object.GetComponentInParent<engine::Animator>();
    return animator && animator->GetBool("isWalking");
}

// A burst: pieces fly out and up from the effect's object, fall, and shrink away as it ends.
constexpr int particlesPerBurst = 14;
constexpr float gravity = 9;
constexpr float burstSeconds = 0.9f;   // a long effect bursts again after this, so pieces stay near it

// Gives a number from 0 to 1, both included, that depends only on its arguments. A piece thus
// keeps its direction, speed and size through the burst with nothing stored, and each channel
// gives it a separate number.
float Hashed(uint32_t seed, int index, int channel) {
    uint32_t bits = seed ^ (uint32_t(index) * 0x9E3779B1u) ^ (uint32_t(channel) * 0x85EBCA77u);
    bits ^= bits >> 15;
    bits *= 0x2C1B3C6Du;
    bits ^= bits >> 12;
    return float(bits & 0xFFFF) / 65535.0f;
}

// A looping effect marks a place: a slow ring of sparks round it on the ground.
void AddSparkRing(const engine::SceneObject& object, const engine::ParticleEffect& effect, RenderList& list) {
    constexpr int sparks = 10;
    constexpr float radius = 0.9f, turnsPerSecond = 0.25f;
    glm::vec3 origin = object.transform()->position();
    // A quarter turn a second, so the ring comes round every 4 seconds.
    float turn = effect.elapsed() * turnsPerSecond * 6.2831853f;
    float size = std::min(effect.size, 0.3f) * 0.6f;
    for (int i = 0; i < sparks; ++i) {
        float angle = turn + 6.2831853f * float(i) / sparks;
        // Each spark bobs between 0.05 and 0.25 above the object's position; the factor 3 sends
        // three waves round the ring.
        float lift = 0.15f + 0.1f * std::sin(angle * 3 + effect.elapsed() * 4);
        glm::vec3 at = origin + glm::vec3(std::cos(angle) * radius, lift, std::sin(angle) * radius);
        // A spark a few pixels across: a turned box reads the same as a ball at a twentieth of the triangles.
        glm::mat4 spark = glm::rotate(glm::translate(glm::mat4(1), at), angle, {0.6f, 1, 0.3f});
        list.Add(engine::MeshKind::Box, glm::scale(spark, glm::vec3(size * 0.8f)), glm::vec4(glm::vec3(effect.color), 1));
    }
}

void AddParticles(const engine::SceneObject& object, const engine::ParticleEffect& effect, RenderList& list) {
    if (effect.loop) {
        AddSparkRing(object, effect, list);
        return;
    }
    // The lower bound keeps the division for life away from zero when an effect has no duration.
    float duration = std::clamp(effect.duration, 0.05f, burstSeconds);
    // An effect of 2 s restarts its burst every 0.9 s: at 1.0 s elapsed the pieces are 0.1 s old.
    // An effect of 0.5 s bursts once, its age being the elapsed time.
    float age = effect.duration > burstSeconds ? std::fmod(effect.elapsed(), duration) : effect.elapsed();
    if (age > duration || effect.elapsed() > effect.duration) return;
    float life = age / duration;
    glm::vec3 origin = object.transform()->position();
    uint32_t seed = ObjectSeed(object);
    for (int i = 0; i < particlesPerBurst; ++i) {
        // Each piece gets its own fourteenth of the circle, about 26 degrees, and a random angle
        // within it, so the burst has no large gaps.
        float angle = 6.2831853f * (float(i) + Hashed(seed, i, 0)) / particlesPerBurst;
        float speed = 2.0f + 2.5f * Hashed(seed, i, 1);
        float rise = 3.0f + 3.0f * Hashed(seed, i, 2);
        glm::vec3 at = origin + glm::vec3(std::cos(angle) * speed * age, rise * age - 0.5f * gravity * age * age,
                                          std::sin(angle) * speed * age);
        // A slow piece lands before the burst ends: with a rise of 3 it is back down after 0.67 s.
        // From then on it slides along at the height of the effect's object.
        at.y = std::max(at.y, origin.y);
        // Pieces start at 0.6 to 1.4 times the effect's size and shrink evenly to nothing.
        float size = effect.size * (1 - life) * (0.6f + 0.8f * Hashed(seed, i, 3));
        if (size <= 0.001f) continue;
        glm::mat4 model = glm::scale(glm::rotate(glm::translate(glm::mat4(1), at), angle + age * 6, {1, 1, 0}), glm::vec3(size));
        list.Add(engine::MeshKind::Box, model, glm::vec4(glm::vec3(effect.color), 1));
    }
}

// As with looks, the type must match exactly; a class derived from ParticleEffect would not be
// drawn.
const engine::ParticleEffect* AsParticleEffect(const engine::Component& component) {
    return typeid(component) == typeid(engine::ParticleEffect) ? static_cast<const engine::ParticleEffect*>(&component)
                                                               : nullptr;
}

}  // namespace

SceneDrawer::SceneDrawer() : models(&ModelLibrary::Shared()) {}

// Though const, this fills the drawer's scratch members, so one drawer must not collect for two
// callers at once.
void SceneDrawer::Collect(engine::Runtime& runtime, const glm::mat4& view, const glm::mat4& projection,
                          RenderList& list) const {
    list.Clear();
    list.view = view;
    list.projection = projection;
    CollectScene(runtime.persistentScene(), list);
    CollectScene(runtime.activeScene(), list);
}

void SceneDrawer::Collect(engine::Runtime& runtime, const ClientCamera& camera, float aspect,
                          RenderList& list) const {
    Collect(runtime, camera.View(), camera.Projection(aspect), list);
}

void SceneDrawer::CollectScene(const engine::Scene& scene, RenderList& list) const {
    // Emptied for each scene, so goods of the persistent scene do not pile with those of the
    // active one. The items hold bare pointers into the scene and are meant for this pass alone.
    pileItems.clear();
    carriedItems.clear();
    footprints.clear();
    holders.clear();
    countTextsUsed = 0;
    for (const auto& object : scene.objects()) {
        // A destroyed object may still be in the scene's list, so activity alone is not enough.
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        for (const auto& component : object->components()) {
            if (const engine::ParticleEffect* effect = AsParticleEffect(*component)) {
                if (effect->isPlaying() && effect->isActiveAndEnabled()) AddParticles(*object, *effect, list);
                continue;
            }
            const engine::MeshLook* look = AsMeshLook(*component);
            if (!look || !look->visible || !look->isActiveAndEnabled()) continue;
            const Model* model = ModelFor(*look);
            if (!model) {
                // A look with no model of its own is drawn as its bare mesh and counts as still.
                list.Add(look->look.mesh, LookModel(*object, look->look), look->look.color, true);
                continue;
            }
            if (model->holdsGoods) AddFootprint(*object, *look);
            // The ground comes from the look's box, not from the model's parts, which may reach
            // further or less far.
            if (model->ground) AddGround(LookModel(*object, look->look), list.ground);
            // What a character carries keeps its own stack shape; what stands at a station piles.
            if (model->piles || model->carried) AddPileItem(*object, *look, *model, list);
            else AddModel(*object, object->transform()->localToWorld(), *look, *model, list, StaysPut(*model));
        }
    }
    // Has to wait for the end of the loop: whether goods lie over furniture is known only when
    // every footprint has been added.
    LayOutPiles(list);
    DrawCarried(list);
}

// The corners of the look's box, seen from above.
void SceneDrawer::AddGround(const glm::mat4& box, GroundRect& ground) {
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
            glm::vec3 corner = box * glm::vec4(x, 0, z, 1);
            ground.Add({corner.x, corner.z});
        }
}

// Decides between three fates: goods under a walking character join its stack, goods that do not
// pile or whose holder does not qualify are drawn where they are, and the rest wait for
// LayOutPiles.
void SceneDrawer::AddPileItem(const engine::SceneObject& object, const engine::MeshLook& look, const Model& model,
                              RenderList& list) const {
    glm::vec3 at = object.transform()->position();
    if (const engine::SceneObject* walker = CarryingWalker(object)) {
        carriedItems.push_back({&model, &look, &object, walker, at.y});
        return;
    }
    if (!model.piles) {
        AddModel(object, object.transform()->localToWorld(), look, model, list);
        return;
    }
    // A model that piles by holder but has no parent object falls back to piling by spot.
    const engine::SceneObject* holder = model.pile.byHolder ? object.parentObject() : nullptr;
    if (holder && !HoldsPile(*holder, model.pile)) {
        AddModel(object, object.transform()->localToWorld(), look, model, list);
        return;
    }
    float spot = std::max(model.pile.spot, 0.01f);
    // Rounding down gives negative positions cells of their own: with a spot of 0.5, 0.2 falls in
    // cell 0 and -0.2 in cell -1, where a plain cast would put both in cell 0. Held goods share
    // cell 0, since the holder alone groups them.
    int spotX = holder ? 0 : int(std::floor(at.x / spot)), spotZ = holder ? 0 : int(std::floor(at.z / spot));
    pileItems.push_back({&model, &look, &object, holder, spotX, spotZ, at.y});
}

bool SceneDrawer::HoldsPile(const engine::SceneObject& holder, const PileShape& pile) const {
    if (pile.holderLook.empty()) return true;
    for (const auto& [known, holds] : holders)
        if (known == &holder) return holds;
    auto carries = [&pile](const engine::SceneObject& object) {
        const auto* look = object.GetComponent<engine::MeshLook>();
        return look && look->lookName == pile.holderLook;
    };
    // The wanted look may sit on the holder itself or on a direct child; deeper descendants are
    // not searched.
    bool holds = carries(holder);
    for (const engine::Transform* child : holder.transform()->children())
        if (!holds && child->gameObject()) holds = carries(*child->gameObject());
    holders.emplace_back(&holder, holds);
    return holds;
}

void SceneDrawer::AddFootprint(const engine::SceneObject& object, const engine::MeshLook& look) const {
    constexpr float margin = 0.25f;   // goods may stand a little proud of the furniture's box
    glm::mat4 box = LookModel(object, look.look);
    float wide = glm::length(glm::vec3(box[0])), deep = glm::length(glm::vec3(box[2]));
    if (wide <= 0 || deep <= 0) return;
    // The margin is turned into box units, in which the half size is 0.5: furniture 2 wide gets
    // 0.5 + 0.25 / 2 = 0.625. Without the check above, a box of no width or depth would divide by
    // zero.
    footprints.push_back({glm::inverse(box), {0.5f + margin / wide, 0.5f + margin / deep}});
}

bool SceneDrawer::OverFurniture(glm::vec3 point) const {
    for (const Footprint& footprint : footprints) {
        // In the box's own space a turned piece of furniture needs only two plain comparisons.
        // Height is ignored, so goods on a tabletop count as well as goods inside.
        glm::vec3 local = footprint.worldToBox * glm::vec4(point, 1);
        if (std::abs(local.x) <= footprint.halfSize.x && std::abs(local.z) <= footprint.halfSize.y) return true;
    }
    return false;
}

void SceneDrawer::LayOutPiles(RenderList& list) const {
    auto order = [](const PileItem& a, const PileItem& b) {
        // Sorting brings the items of a pile together for the scan below. Height comes last, so
        // the first item of each group is its lowest, which LayOutPile relies on.
        return std::tie(a.model, a.holder, a.spotX, a.spotZ, a.height) < std::tie(b.model, b.holder, b.spotX, b.spotZ, b.height);
    };
    std::sort(pileItems.begin(), pileItems.end(), order);
    for (size_t first = 0; first < pileItems.size();) {
        size_t end = first + 1;
        const PileItem& a = pileItems[first];
        while (end < pileItems.size() && pileItems[end].model == a.model && pileItems[end].holder == a.holder &&
               pileItems[end].spotX == a.spotX && pileItems[end].spotZ == a.spotZ)
            ++end;
        // Only the lowest item's position is tested, and it decides for the whole group. Over
        // furniture the goods keep the places the game gave them; held goods are stacked in any
        // case.
        bool onFurniture = !a.holder && OverFurniture(a.object->transform()->position());
        if (onFurniture) KeepPlaces(&pileItems[first], int(end - first), list);
        else LayOutPile(&pileItems[first], int(end - first), list);
        first = end;
    }
}

void SceneDrawer::KeepPlaces(const PileItem* first, int count, RenderList& list) const {
    for (int index = 0; index < count; ++index) {
        const engine::SceneObject& object = *first[index].object;
        AddModel(object, object.transform()->localToWorld(), *first[index].look, *first[index].model, list);
    }
}

namespace {

// The pile's own axes: the holder's, or the world's for goods piled where they stand.
glm::mat3 PileAxes(const engine::SceneObject* holder) {
    if (!holder) return glm::mat3(1);
    glm::mat3 axes(holder->transform()->localToWorld());
    for (int column = 0; column < 3; ++column) {
        float length = glm::length(axes[column]);
        // Without the holder's scale in the axes, a stretched holder does not spread its goods
        // apart. A zero axis stays zero instead of becoming NaN.
        axes[column] = length > 0 ? axes[column] / length : glm::vec3(0);
    }
    return axes;
}

// How far a box (a unit box turned and stretched by its matrix) reaches along each of the axes.
glm::vec3 ExtentAlong(const glm::mat4& box, const glm::mat3& axes) {
    glm::vec3 size{0};
    for (int axis = 0; axis < 3; ++axis)
        for (int column = 0; column < 3; ++column) size[axis] += std::abs(glm::dot(glm::vec3(box[column]), axes[axis]));
    return size;
}

}  // namespace

// A pile by spot stands where its lowest item stands; a held pile where its holder says. Each item is
// turned as the lowest one is.
void SceneDrawer::LayOutPile(const PileItem* first, int count, RenderList& list) const {
    const Model& model = *first->model;
    const glm::mat4& lowest = first->object->transform()->localToWorld();
    const glm::mat3 axes = PileAxes(first->holder);
    // The pile's position is given in the holder's space, so it moves, turns and scales with the
    // holder.
    const glm::vec3 foot = first->holder ? glm::vec3(first->holder->transform()->localToWorld() * glm::vec4(model.pile.at, 1))
                                         : glm::vec3(lowest[3]);
    // Measured on the lowest item only; the spacing takes the others to be the same size.
    const glm::vec3 itemSize = ExtentAlong(LookModel(*first->object, first->look->look), axes);
    for (int index = 0; index < count; ++index) {
        std::optional<PileCell> cell = PileCellOf(index, model.pile, itemSize.y);
        // Items beyond the pile's capacity are not drawn; the caption below stands in for them.
        if (!cell) break;
        glm::mat4 placed = lowest;
        // Only the position column is replaced, so the lowest item's turn and scale remain.
        placed[3] = glm::vec4(foot + axes * PileOffset(*cell, model.pile, itemSize), 1);
        AddModel(*first[index].object, placed, *first[index].look, model, list);
    }
    if (count <= PileCapacity(model.pile, itemSize.y)) return;
    // Five layers of goods 0.2 high put the caption at 5 * 0.2 * 1.08 + 0.5 = 1.58 above the foot.
    // It gives the whole count, not just the hidden rest.
    float top = float(PileLayers(model.pile, itemSize.y)) * itemSize.y * 1.08f + 0.5f;
    list.captions.push_back({foot + axes[1] * top, CountText(count), 0.55f, glm::vec4(1), true});
}

std::string_view SceneDrawer::CountText(int count) const {
    if (countTextsUsed == countTexts.size()) countTexts.emplace_back();
    std::array<char, 16>& text = countTexts[countTextsUsed++];
    // The sign takes two bytes in UTF-8 and an int at most eleven, so with the terminator 14 of
    // the 16 bytes are enough.
    int length = std::snprintf(text.data(), text.size(), "\u00d7%d", count);
    return {text.data(), size_t(std::clamp(length, 0, int(text.size()) - 1))};
}

// Climbs from the parent, not from the object itself, and returns the nearest ancestor whose model
// walks, however deep the goods hang below it.
const engine::SceneObject* SceneDrawer::CarryingWalker(const engine::SceneObject& object) const {
    for (const engine::SceneObject* holder = object.parentObject(); holder; holder = holder->parentObject())
        if (const auto* look = holder->GetComponent<engine::MeshLook>())
            if (const Model* model = ModelFor(*look); model && model->walks) return holder;
    return nullptr;
}

// A carried stack keeps its shape up to about a person's height; the count tells the rest.
void SceneDrawer::DrawCarried(RenderList& list) const {
    auto order = [](const CarriedItem& a, const CarriedItem& b) {
        // The walker comes first so that its kinds of goods follow one another and its sway is
        // advanced once for all of them.
        return std::tie(a.walker, a.model, a.height) < std::tie(b.walker, b.model, b.height);
    };
    std::sort(carriedItems.begin(), carriedItems.end(), order);
    const engine::SceneObject* swayingWalker = nullptr;
    glm::vec3 lean{0};
    float lowest = 0;
    for (size_t first = 0; first < carriedItems.size();) {
        if (carriedItems[first].walker != swayingWalker) {
            swayingWalker = carriedItems[first].walker;
            StackSway& sway = sways[swayingWalker];
            sway.Follow(swayingWalker->transform()->position(), clock);
            lean = sway.lean;
            lowest = carriedItems[first].height;
            // The lowest item is sought over everything the walker carries, as the sort puts model
            // before height and a later kind may hang lower. All kinds then lean from one common
            // base.
            for (size_t i = first; i < carriedItems.size() && carriedItems[i].walker == swayingWalker; ++i)
                lowest = std::min(lowest, carriedItems[i].height);
        }
        size_t end = first + 1;
        while (end < carriedItems.size() && carriedItems[end].walker == carriedItems[first].walker &&
               carriedItems[end].model == carriedItems[first].model)
            ++end;
        // Of 20 items of one kind the 14 lowest are drawn, and a caption of 20 goes above the
        // fourteenth.
        size_t shown = std::min(end - first, size_t(carriedShown));
        for (size_t i = first; i < first + shown; ++i) {
            const CarriedItem& item = carriedItems[i];
            glm::mat4 placed = item.object->transform()->localToWorld();
            // Added to the position column, so the sway is a shift in world space whatever way the
            // item is turned.
            placed[3] += glm::vec4(SwayOffset(lean, item.height - lowest), 0);
            AddModel(*item.object, placed, *item.look, *item.model, list);
        }
        if (end - first > shown) {
            const CarriedItem& last = carriedItems[first + shown - 1];
            glm::vec3 top = last.object->transform()->position() + SwayOffset(lean, last.height - lowest) +
                            glm::vec3(0, 0.6f, 0);
            list.captions.push_back({top, CountText(int(end - first)), 0.5f, glm::vec4(1), true});
        }
        first = end;
    }
}

const Model* SceneDrawer::ModelFor(const engine::MeshLook& look) const {
    if (look.lookName.empty()) return nullptr;
    auto [it, added] = byName.try_emplace(look.lookName.data(), nullptr);
    // A name without a model is remembered as null, so the library is not searched for it again
    // every frame.
    if (added) it->second = models->Find(look.lookName);
    return it->second;
}

void SceneDrawer::AddModel(const engine::SceneObject& object, const glm::mat4& objectToWorld, const engine::MeshLook& look,
                           const Model& model, RenderList& list, bool still) const {
    uint32_t seed = ObjectSeed(object);
    // From 0 to 0.999 seconds, so that neighbours of the same model do not bounce or walk in step.
    float phase = float(seed % 1000) * 0.001f;
    glm::mat4 base = objectToWorld;
    // Such a model is built in the unit box of the look and takes its offset and size; other
    // models ignore both and keep their own measures.
    if (model.boxSpace) base = glm::scale(glm::translate(base, look.look.offset), look.look.size);
    base = glm::translate(base, model.origin);
    if (model.spin != 0) base = glm::rotate(base, glm::radians(model.spin * clock), {0, 1, 0});
    // The absolute value makes it a hop that never dips below the resting height. Spinning about
    // the vertical first leaves the hop's direction unchanged.
    if (model.bounce != 0) base = glm::translate(base, {0, model.bounce * std::abs(std::sin((clock + phase) * 4)), 0});
    bool walking = model.walks && IsWalking(object);
    // Runs from -1 to 1 and swings the limbs; its absolute value lifts the body twice in each
    // cycle, once per step. Standing gives 0.
    float stride = walking ? std::sin((clock + phase) * stepsPerSecond * 6.2831853f) : 0;
    if (walking) base = glm::translate(base, {0, bobHeight * std::abs(stride), 0});
    // A model needs at least one outfit, or this would divide by zero.
    size_t outfit = seed % model.outfits.size();
    if (model.captioned && !object.name.empty()) {
        // The caption follows the model's own sideways and upward directions. Their lengths are
        // divided out here and multiplied into width and height instead, so a model scaled to
        // twice its size gets lettering twice as large.
        glm::vec3 across = base[0], up = base[1];
        float acrossLength = glm::length(across), upLength = glm::length(up);
        if (acrossLength > 0) across /= acrossLength;
        up = upLength > 0 ? up / upLength : glm::vec3(0, 1, 0);
        list.captions.push_back({glm::vec3(base * glm::vec4(model.captionAt, 1)), object.name, model.captionHeight * upLength,
                                 model.captionColor, false, across, up, model.captionWidth * acrossLength});
    }
    for (const ModelPart& part : model.parts) {
        glm::mat4 placed = base;
        if (part.swing != 0 && walking) {
            // Moves the joint to the origin, turns, and moves it back, so the part swings about
            // its pivot. At full stride a swing of 1 turns it 32 degrees and a swing of -1 the
            // same angle the other way, which sets two legs against each other.
            placed = glm::translate(placed, part.pivot);
            placed = glm::rotate(placed, glm::radians(swingDegrees * stride * part.swing), {1, 0, 0});
            placed = glm::translate(placed, -part.pivot);
        }
        list.Add(part.mesh, placed * part.placement, model.PartColor(part, outfit, look.look.color), still);
    }
}

}  // namespace client
