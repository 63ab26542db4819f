// The tutorial steps, balloons and board set-ups and the lookups over them. The tutorial store holds those of the
// normal maps; the event tutorial store holds copies made from one event's rows, which event maps read instead.
#pragma once

#include "Data/Mast/MastTable.h"
#include "Data/Mast/TutorialMast.h"
#include "Data/Mast/TutorialStageSetMast.h"
#include "Data/Mast/TutorialTextMast.h"

class TutorialSteps {
public:
    using StageSetList = mast::ListTable<&TutorialStageSetMast::tutorialId>::List;

    TutorialMast* getTutorialMast(int tutorialId) const { return tutorialMastMap.find(tutorialId); }
    // The step that starts a chain on an occasion: the first in ascending id with that trigger and stage.
    TutorialMast* getTutorialMast(int trigger, int stage) const;
    // The first step of the chain that holds a step, walking back through the steps whose nextId names it until
    // one has a trigger; null when the walk finds no such step.
    TutorialMast* getStartTutorial(int tutorialId) const;
    TutorialMast* getNextTutorial(int tutorialId) const;
    // The first balloon of a talk step with that position.
    TutorialTextMast* getTutorialTextMast(int tutorialId, int seq) const;
    // The first board guide (type 1) met following the chain from a step, the step itself included.
    TutorialMast* getStagePresetTutorial(int tutorialId) const;
    // The board of a step, null when it has none.
    const StageSetList* getTutorialStageSetMast(int tutorialId) const {
        return tutorialStageSetMastMap.find(tutorialId);
    }

    mast::SingleTable<&TutorialMast::tutorialId> tutorialMastMap;
    mast::ListTable<&TutorialTextMast::tutorialId> tutorialTextMastMap;
    mast::ListTable<&TutorialStageSetMast::tutorialId> tutorialStageSetMastMap;

protected:
    TutorialSteps() = default;
    ~TutorialSteps() = default;
    void clearSteps();
};
