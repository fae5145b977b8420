// WorkerAIManager: one AI worker of the level; hired workers are shown, the others wait hidden.
#pragma once
#include "platform/scene/Component.h"

class WorkerAIManager : public engine::Component {};
