// Chips: marks a pooled chips item.
#pragma once
#include "platform/scene/Component.h"

class Chips : public engine::Component {};
