/*
 * Holds one replaceable query in a function-local static; while it is null, no step is due.
 */
#include "tutorial/TutorialCatchUp.h"

namespace {

TutorialStepDueQuery& Query() {
    static TutorialStepDueQuery query = nullptr;
    return query;
}

}  // namespace

void SetTutorialStepDueQuery(TutorialStepDueQuery query) { Query() = query; }

bool TutorialStepDue(int step) { return Query() && Query()(step); }
