// BootStrap: the analytics record of one boot milestone, logged as "Bootstrap".
#pragma once
#include <string>

namespace engine {
class EventProperties;
}

class BootStrap {
public:
    BootStrap(int _stepNum, std::string _stepName) : stepNum(_stepNum), stepName(std::move(_stepName)) {}
    engine::EventProperties GetEventProp() const;   // "StepNum", then "StepName"

    int stepNum;
    std::string stepName;
};
