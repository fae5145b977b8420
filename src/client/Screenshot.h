// Screenshot: reads the picture back from the framebuffer being read and writes it as a PNG file;
// reads a PNG file back, to compare pictures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace client {

// An RGBA picture, rows from the top of the screen down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // width * height * 4 bytes

    const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Reads width x height pixels from the bound read framebuffer (the window's back buffer by default).
void ReadPicture(int width, int height, Picture& picture);

// False with "path: what" in problem when the file cannot be written (or read).
bool WritePng(const std::string& path, const Picture& picture, std::string* problem);
bool ReadPng(const std::string& path, Picture& picture, std::string* problem);

}  // namespace client
