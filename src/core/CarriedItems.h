// What the character's and the workers' carried stacks share: the items are made once, hidden, as
// children of the carrier; showing item k of a list carries it, hiding it hands it over.
#pragma once
#include <string_view>
#include <vector>

#include "platform/data/Prefab.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

namespace carried {

// A hidden item of kind T under `parent`: an instance of `ref` when the scene names a template, else
// a plain object called `name`, wearing the look of that name when `withLook`.
template <class T> T* MakeItem(const engine::PrefabRef& ref, engine::SceneObject& parent, const char* name, bool withLook) {
    engine::SceneObject* object = nullptr;
    if (!ref.empty()) object = engine::Instantiate(ref, parent.transform(), false);
    if (!object) {
        object = parent.scene()->CreateObject(name, parent.transform(), false);
        if (withLook) engine::LookTable::Attach(*object, std::string_view(name));
    }
    object->SetActive(false);
    if (T* item = object->GetComponent<T>()) return item;
    return object->AddComponent<T>();
}

template <class T> void HideAll(const std::vector<T*>& items) {
    for (T* item : items)
        if (item) item->gameObject()->SetActive(false);
}

// The leading shown items of a stack: the index of the first hidden one, the last index when all
// are shown, 0 when the list is empty.
template <class T> int LeadingShown(const std::vector<T*>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i] || !items[i]->gameObject()->activeSelf()) return int(i);
    return items.empty() ? 0 : int(items.size()) - 1;
}

// Items that are done with (eaten, dropped): a flight still under way stops, they leave their
// holder and hide, and the list lets them go.
inline void PutAway(std::vector<engine::SceneObject*>& items) {
    for (engine::SceneObject* item : items) {
        engine::Tweens::KillTarget(item);
        item->transform()->SetParent(nullptr);
        item->SetActive(false);
    }
    items.clear();
}

}  // namespace carried
