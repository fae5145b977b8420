// PayableBaseClass: a payment pad of the level.
#pragma once
#include "platform/scene/Component.h"

class PayableBaseClass : public engine::Component {};
