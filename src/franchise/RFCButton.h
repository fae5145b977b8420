// RFCButton: a franchise's menu on the map with the common figures and buttons.
#pragma once
#include "franchise/MapButtonBaseClass.h"

class RFCButton : public MapButtonBaseClass {};
