// Bottle: marks a pooled bottle item.
#pragma once
#include "platform/scene/Component.h"

class Bottle : public engine::Component {};
