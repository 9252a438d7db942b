#include "presentation/tutorials/tutorial_pop_up_manager.h"

// No card to show yet, so onComplete stays unrun, as for a card already seen.
void TutorialPopUpManager::DisplayTutorial(TutorialPopUpType type, std::function<void()>) {
    _requested.push_back(type);
}
