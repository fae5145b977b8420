/*
 * Writes a save in which one franchise counts as finished, and picks which franchise is shown
 * first. UnlockAll finds the scene file by build index, ReadFacts takes the franchise's name and
 * its pad and step counts from the JSON, and WriteFinishedFranchise turns them into saved values.
 * The facts are complete before the first value is written, so a file that cannot be used leaves
 * the save as it was.
 */
#include "app/UnlockAll.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SceneLoader.h"
#include "core/StringKeys.h"
#include "core/Wallet.h"
#include "franchise/FranchiseProgress.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "tutorial/FirstTutorialChecker.h"
#include "tutorial/TutorialManager.h"

using engine::Prefs;
using nlohmann::json;

namespace {

// What the save needs from a franchise's scene file.
struct FranchiseFacts {
    // Must not be empty in a finished read, since the progress is saved under this name.
    std::string sceneName;   // the level data's CurrentSceneName
    int keyedPads = 0;       // pads that keep a completion record; each one raises the level by one
    int tutorialSteps = 0;
};

// Visits a parent before its children and passes each object's pointer, which ReadFacts needs for
// its messages. Entries that are not objects are skipped but keep their index.
template <class Visit> void ForEachObject(const json& objects, const std::string& pointer, const Visit& visit) {
    if (!objects.is_array()) return;
    for (size_t i = 0; i < objects.size(); ++i) {
        const json& object = objects[i];
        if (!object.is_object()) continue;
        std::string here = pointer + "/" + std::to_string(i);
        visit(object, here);
        if (auto children = object.find("children"); children != object.end()) ForEachObject(*children, here + "/children", visit);
    }
}

const json* Params(const json& object) {
    auto params = object.find("params");
    return params != object.end() && params->is_object() ? &*params : nullptr;
}

bool IsPrefab(const json& object, const char* prefab) {
    auto name = object.find("prefab");
    return name != object.end() && name->is_string() && *name == prefab;
}

// A pad counts only if its "key" is a name StringKeysFromName knows. Upgrader is excluded here and
// again when the records are written, and the two must agree.
bool IsKeyedPad(const json& object) {
    const json* params = Params(object);
    if (!params) return false;
    auto key = params->find("key");
    if (key == params->end() || !key->is_string()) return false;
    std::optional<StringKeys> value = StringKeysFromName(key->get<std::string>());
    return value && *value != StringKeys::Upgrader;
}

std::optional<FranchiseFacts> ReadFacts(const std::string& path, std::string* problem) {
    // Always gives nullopt, so a caller can report and return in one statement. The problem
    // pointer may be null when the message is not wanted.
    auto report = [&](const std::string& pointer, const std::string& message) {
        if (problem) *problem = engine::LoadProblem{path, pointer, message}.ToString();
        return std::nullopt;
    };
    std::vector<engine::LoadProblem> problems;
    std::optional<json> document = engine::SceneFile::Read(path, problems);
    // Only the reader's first problem is passed on, as the caller has room for one message.
    if (!document) return problems.empty() ? report("", "cannot be read") : report(problems[0].pointer, problems[0].message);
    FranchiseFacts facts;
    std::string levelData, nameProblem;
    ForEachObject(document->value("objects", json::array()), "/objects", [&](const json& object, const std::string& pointer) {
        if (IsKeyedPad(object)) ++facts.keyedPads;
        if (IsPrefab(object, "TutorialManager"))
            if (const json* params = Params(object); params && params->contains("tutorials") && (*params)["tutorials"].is_array())
                facts.tutorialSteps = int((*params)["tutorials"].size());
        // The first level data object wins. Its pointer doubles as the sign that one was found,
        // which separates the two messages below.
        if (!IsPrefab(object, "IdleLevelDataManager") || !levelData.empty()) return;
        levelData = pointer;
        const json* params = Params(object);
        // Without params the iterator is a default one that may not be compared, so the test for
        // params must stay first in the condition below.
        auto name = params ? params->find("CurrentSceneName") : json::const_iterator{};
        if (params && name != params->end() && name->is_string() && !name->get<std::string>().empty())
            facts.sceneName = name->get<std::string>();
    });
    if (levelData.empty()) return report("/objects", "no IdleLevelDataManager: the scene is not a franchise");
    if (facts.sceneName.empty()) return report(levelData + "/params/CurrentSceneName", "expected the franchise's name");
    return facts;
}

void WriteFinishedFranchise(const FranchiseFacts& facts, int buildIndex) {
    // Marks every key but Upgrader, whether or not this scene has a pad for it; the level comes
    // from the pads counted in the file.
    for (StringKeys key : AllStringKeys())
        if (key != StringKeys::Upgrader) Prefs::SetInt(SavedPadKey(key, buildIndex), 1);
    FranchiseProgress::SaveFinished(facts.sceneName, facts.keyedPads);
    Prefs::SetInt(FirstTutorialChecker::firstTimeEnterKey, 1);
    Prefs::SetInt(FirstTutorialChecker::firstTableKey, 1);
    Prefs::SetInt(TutorialManager::tutorialEndKey, 1);
    // Progress is saved as the index of the last step, so 5 steps give 4. Without steps nothing is
    // written, as the value would be -1.
    if (facts.tutorialSteps > 0)
        Prefs::SetInt(std::string(TutorialManager::tutorialProgressKey) + std::to_string(buildIndex), facts.tutorialSteps - 1);
    // Takes the larger amount, so a richer save keeps its money and a second run adds nothing.
    Wallet::SetSavedMoney(std::max(unlockAllMoney, Wallet::SavedMoney()));
    Prefs::Save();
}

}  // namespace

// Returns false with a message when the index has no scene file or the file is not a usable
// franchise.
bool UnlockAll(int buildIndex, std::string* problem) {
    std::map<int, std::string> files = engine::SceneManager::Instance().SceneFiles();
    auto file = files.find(buildIndex);
    if (file == files.end()) {
        if (problem) *problem = "unlock-all: no scene with build index " + std::to_string(buildIndex);
        return false;
    }
    std::optional<FranchiseFacts> facts = ReadFacts(file->second, problem);
    if (!facts) return false;
    WriteFinishedFranchise(*facts, buildIndex);
    return true;
}

int FranchiseShownFirst(int startScene) {
    // A franchise asked for directly wins over the save. A lower index, such as the loading scene,
    // falls through to the last scene saved, or to the first franchise on a fresh save.
    if (startScene >= SceneLoader::firstFranchise) return startScene;
    return SceneLoader::FranchiseToLoad(Prefs::GetInt("LastSceneIndex", SceneLoader::firstFranchise));
}
