/*
 * Moves pictures between the framebuffer, memory and PNG files, as tightly packed RGBA with the
 * top row first. ReadPicture flips GL's rows into that order, so its result can go straight to
 * WritePng or be compared with what ReadPng loads.
 */
#include "client/Screenshot.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "client/Gl.h"

namespace client {

void ReadPicture(int width, int height, Picture& picture) {
    picture.width = width;
    picture.height = height;
    const size_t rowBytes = size_t(width) * 4;
    picture.pixels.resize(rowBytes * size_t(height));
    // Rows must follow each other without padding to match rowBytes. With an alignment of 8, a row
    // 3 pixels wide would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    // GL counts rows from the bottom; pictures and PNG files from the top.
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows from both ends inward; the middle row of an odd height stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = &picture.pixels[size_t(top) * rowBytes];
        uint8_t* lower = &picture.pixels[size_t(bottom) * rowBytes];
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
    // A window's alpha is meaningless once composited; a screenshot is opaque.
    for (size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
}

// The size check keeps the encoder from reading past the end of pixels.
bool WritePng(const std::string& path, const Picture& picture, std::string* problem) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != size_t(picture.width) * size_t(picture.height) * 4) {
        if (problem) *problem = path + ": no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.pixels.data(), picture.width * 4)) {
        if (problem) *problem = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Picture& picture, std::string* problem) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the copy below can
    // count on 4 bytes per pixel.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    // On failure picture keeps its earlier contents.
    if (!pixels) {
        if (problem) *problem = path + ": not a picture that can be read";
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace client
