// The lookups over the tutorial steps: the step a trigger starts on a stage, the start and next steps of a
// chain, which stops at a loop in bad data, a step's balloons and the board a step sets up.
#include "Data/Info/TutorialSteps.h"

TutorialMast* TutorialSteps::getTutorialMast(int trigger, int stage) const {
    for (const auto& [id, step] : tutorialMastMap) {
        if (step->trigger == trigger && step->stage == stage) return step.get();
    }
    return nullptr;
}

TutorialMast* TutorialSteps::getStartTutorial(int tutorialId) const {
    TutorialMast* step = tutorialMastMap.find(tutorialId);
    // A chain is no longer than the table; a longer walk has met a loop in bad data.
    for (size_t walked = 0; step != nullptr && step->trigger == 0; ++walked) {
        if (walked == tutorialMastMap.size()) return nullptr;
        TutorialMast* previous = nullptr;
        for (const auto& [id, candidate] : tutorialMastMap) {
            if (candidate->nextId == step->tutorialId) {
                previous = candidate.get();
                break;
            }
        }
        step = previous;
    }
    return step;
}

TutorialMast* TutorialSteps::getNextTutorial(int tutorialId) const {
    const TutorialMast* step = tutorialMastMap.find(tutorialId);
    return step == nullptr ? nullptr : tutorialMastMap.find(step->nextId);
}

TutorialTextMast* TutorialSteps::getTutorialTextMast(int tutorialId, int seq) const {
    return tutorialTextMastMap.findFirst(tutorialId,
                                         [seq](const TutorialTextMast& balloon) { return balloon.seq == seq; });
}

TutorialMast* TutorialSteps::getStagePresetTutorial(int tutorialId) const {
    TutorialMast* step = tutorialMastMap.find(tutorialId);
    for (size_t walked = 0; step != nullptr && walked <= tutorialMastMap.size(); ++walked) {
        if (step->type == 1) return step;
        step = tutorialMastMap.find(step->nextId);
    }
    return nullptr;
}

void TutorialSteps::clearSteps() {
    tutorialMastMap.clear();
    tutorialTextMastMap.clear();
    tutorialStageSetMastMap.clear();
}
