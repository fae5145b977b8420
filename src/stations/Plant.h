// Plant: marks a pooled plant item.
#pragma once
#include "platform/scene/Component.h"

class Plant : public engine::Component {};
