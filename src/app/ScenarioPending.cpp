/*
 * Refuses each scenario: it reports one problem and returns no Scenario.
 */
#include "app/Scenario.h"

std::optional<Scenario> ParseScenario(const nlohmann::json&, const std::string& file, std::vector<engine::LoadProblem>& problems) {
    problems.push_back({file, "", "scenarios are not runnable in this build yet"});
    return std::nullopt;
}
