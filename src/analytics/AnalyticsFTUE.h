// AnalyticsFTUE: the "FTUE" analytics record of one tutorial step. The tutorial name is reported in
// lower case with blanks as "_"; the step name as given.
#pragma once
#include <string>
#include <string_view>

#include "platform/services/ProductAnalytics.h"

class AnalyticsFTUE {
public:
    AnalyticsFTUE(int TutorialNumber, std::string_view TutorialName, int TutorialStepNumber, std::string TutorialStepName,
                  bool TutorialEnd, int LevelNumber = 1);

    // "tutorial_nb", "tutorial_name", "tutorial_step_nb", "tutorial_step_name", "tutorial_end", "level_number".
    engine::EventProperties Convert() const;

    static std::string ConvertToCamelCase(std::string_view str);

    int TutorialNumber;
    std::string TutorialName;
    int TutorialStepNumber;
    std::string TutorialStepName;
    bool TutorialEnd;
    int LevelNumber;
};
