// Package: marks a pooled package item.
#pragma once
#include "platform/scene/Component.h"

class Package : public engine::Component {};
