/*
 * Takes a read-only look at the tutorial singleton and turns it into one JSON object, with null
 * standing in for each part that is absent and for the whole when there is no manager.
 */
#include "tutorial/TutorialStateWriter.h"

#include "core/StateWriter.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialManager.h"

using nlohmann::json;

json WriteTutorialState() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return nullptr;
    const int step = tutorial->currentTutorialIndex;
    // An index outside the list leaves current null: with three tutorials, -1 and 3 do, while 2 is
    // the last valid one. The raw step is still written, but stepName and the arrow's target
    // become null.
    const Tutorial* current = step >= 0 && step < int(tutorial->tutorials.size()) ? &tutorial->tutorials[size_t(step)] : nullptr;
    json arrow = nullptr;
    if (const TutorialArrow* marker = tutorial->tutorialArrow) {
        const bool shown = marker->gameObject()->activeInHierarchy();
        // A restored reminder places the arrow where it was saved, which may be no step's target.
        const bool onTarget = shown && current && !current->isOnlyText && current->tutorialTransform &&
                              current->tutorialTransform->position() == marker->transform()->position();
        // The target needs exactly equal positions, so an arrow slightly off its step is written
        // with a null target.
        arrow = {{"shown", shown},
                 {"position", state::Vec(marker->transform()->position())},
                 {"target", onTarget ? state::PathOf(current->tutorialTransform) : json(nullptr)}};
    }
    json hint = nullptr;
    if (const engine::Text* text = tutorial->tutorialText)
        hint = {{"shown", text->gameObject()->activeInHierarchy()}, {"text", text->text}};
    return {{"step", step}, {"stepName", current ? json(current->tutorialText) : json(nullptr)}, {"arrow", arrow}, {"hint", hint}};
}
