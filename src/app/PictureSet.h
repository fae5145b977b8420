// The fixed picture set (`tater screenshots --out DIR`): scripted states of the game, each from a
// fresh save and a fixed seed stepped at a fixed frame time, drawn in a window and written as PNGs,
// so that every change to the look can be compared side by side.
#pragma once
#include <string>

#include "app/AppOptions.h"

int RunPictureSet(const AppOptions& options, const std::string& folder);
