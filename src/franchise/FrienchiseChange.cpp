/*
 * Both buttons share one path, which drops the request when the target scene is already active, is
 * unknown to the scene manager, or would start while another load is running.
 */
#include "franchise/FrienchiseChange.h"

#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

void FrienchiseChange::LoadFirst() { LoadUnlessActive(1); }
void FrienchiseChange::LoadSecond() { LoadUnlessActive(2); }

void FrienchiseChange::LoadUnlessActive(int buildIndex) {
    if (engine::Runtime::Current().activeScene().buildIndex() == buildIndex) return;
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    if (!scenes.HasScene(buildIndex) || scenes.currentLoad()) return;
    scenes.LoadSceneAsync(buildIndex);
}
