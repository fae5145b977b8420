// The fixed picture set (`tater screenshots --out DIR`): scripted states of the game, each from a
// fresh save and a fixed seed stepped at a fixed frame time, drawn in a window and written as PNGs,
// so that every change to the look can be compared side by side: the restaurant at its milestones,
// each franchise fully built, and every panel the game opens.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"

struct PictureSize {
    int width = 1280, height = 720;
};

// Writes every picture whose name starts with `only` into folder, at that size; 0 when all were written.
int RunPictureSet(const AppOptions& options, const std::string& folder, std::string_view only = "", PictureSize size = {});
std::vector<std::string> PictureNames();   // the set, in the order it is drawn
