// MapManager: the franchise map of a level. Its bar shows the share of completed franchises; when
// the player reaches the franchise logo it shows the elements that lead to the next franchise.
#pragma once
#include <string>
#include <vector>

#include "platform/events/Subscriptions.h"
#include "platform/scene/SceneSingleton.h"

namespace engine {
class Slider;
class Text;
}
class MapButtonBaseClass;

class MapManager : public engine::SceneSingleton<MapManager> {
public:
    // Completed names / all names; an empty list leaves the bar at 0. The caption, when set, says
    // how many of how many.
    void RefreshMapSlider();
    void GetNextFranchiseUI();
    // Shows this franchise's menu and hides the others, so only one menu hears a map reward.
    void OpenMenu(MapButtonBaseClass* menu);
    std::vector<MapButtonBaseClass*> Menus() const;

    // Set in the scene.
    std::vector<engine::SceneObject*> nextFranchiseElements;
    std::vector<std::string> mapnames;
    engine::Slider* processSlider = nullptr;
    engine::Text* processCaption = nullptr;
    engine::SceneObject* menusParent = nullptr;   // where the franchises' menus are

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    engine::Subscriptions subscriptions;
};
