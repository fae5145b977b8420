// TutorialText: the panel around the hint text; hidden and shown as a whole.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class CanvasGroup;
}

class TutorialText : public engine::Component {
public:
    engine::CanvasGroup* parentGroup = nullptr;
};
