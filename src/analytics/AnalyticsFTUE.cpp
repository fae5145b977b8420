/*
 * Turns one tutorial step into analytics properties: the constructor normalises the tutorial name
 * once, and the conversion copies the stored fields out under their reported keys.
 */
#include "analytics/AnalyticsFTUE.h"

#include <cctype>
#include <utility>

// Only the tutorial name is rewritten here; a later direct write to the public field would be
// reported just as written.
AnalyticsFTUE::AnalyticsFTUE(int TutorialNumber, std::string_view TutorialName, int TutorialStepNumber,
                             std::string TutorialStepName, bool TutorialEnd, int LevelNumber)
    : TutorialNumber(TutorialNumber), TutorialName(ConvertToCamelCase(TutorialName)),
      TutorialStepNumber(TutorialStepNumber), TutorialStepName(std::move(TutorialStepName)), TutorialEnd(TutorialEnd),
      LevelNumber(LevelNumber) {}

engine::EventProperties AnalyticsFTUE::Convert() const {
    engine::EventProperties properties;
    properties.Set("tutorial_nb", TutorialNumber).Set("tutorial_name", TutorialName)
        .Set("tutorial_step_nb", TutorialStepNumber).Set("tutorial_step_name", TutorialStepName)
        .Set("tutorial_end", TutorialEnd).Set("level_number", LevelNumber);
    return properties;
}

// Despite its name the reported form is lower case with every blank as "_".
std::string AnalyticsFTUE::ConvertToCamelCase(std::string_view str) {
    std::string converted(str);
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
    // "First Sale" becomes "first_sale".
    for (char& c : converted) c = c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return converted;
}
