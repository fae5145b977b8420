#include "app/CheckData.h"

#include <cstdio>

#include "app/StartPointCheck.h"
#include "platform/Runtime.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/DataPaths.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Look.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/Services.h"

std::vector<std::string> CheckAllData() {
    std::vector<std::string> messages;
    std::string problem;
    if (!engine::LookTable::Instance().Load(engine::DataFile("config/looks.json"), &problem)) messages.push_back(problem);
    engine::Runtime runtime;
    for (const std::string& each : engine::Services::Local().problems()) messages.push_back(each);
    auto files = engine::SceneManager::Instance().SceneFiles();
    if (files.empty()) messages.push_back(engine::DataFile("scenes") + ": no scene files");
    for (const auto& [index, path] : files) {
        std::vector<engine::LoadProblem> problems;
        auto document = engine::SceneFile::Read(path, problems);
        if (document) {
            auto found = engine::SceneFile::Check(*document, path);
            problems.insert(problems.end(), found.begin(), found.end());
            if (found.empty() && document->value("buildIndex", -1) != index)
                problems.push_back({path, "/buildIndex", "does not match the file name's build index"});
        }
        for (const auto& each : problems) messages.push_back(each.ToString());
        if (document && problems.empty())
            for (std::string& each : CheckStartPoint(*document, path)) messages.push_back(std::move(each));
    }
    for (const auto& each : engine::AnimatorControllers::Instance().CheckAll()) messages.push_back(each.ToString());
    return messages;
}

int RunCheckData() {
    auto messages = CheckAllData();
    for (const std::string& message : messages) std::fprintf(stderr, "%s\n", message.c_str());
    if (!messages.empty()) return 2;
    std::printf("check-data: every data file is valid\n");
    return 0;
}

int RunListPrefabs() {
    auto& registry = engine::PrefabRegistry::Instance();
    for (const std::string& name : registry.Names()) {
        std::printf("%s\n", name.c_str());
        for (const engine::ParamSpec& param : registry.Find(name)->params)
            std::printf("    %s%s%s\n", param.name.c_str(), param.required() ? " *" : " = ",
                        param.required() ? "" : param.defaultValue.dump().c_str());
    }
    return 0;
}
