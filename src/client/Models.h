// Models: how a named look is drawn as a small low-poly model of several parts. data/models/*.json
// map look names to models:
//
//   "player.body": {"space": "object", "walk": true,
//                   "paints": {"shirt": [[0.9, 0.3, 0.2], [0.2, 0.5, 0.9]]},
//                   "parts": [{"mesh": "box", "color": "shirt", "size": [0.5, 0.6, 0.3], "at": [0, 1.1, 0],
//                              "turn": [0, 0, 0], "swing": 1}]}
//
// A part is a primitive (its unit box scaled by size, turned by turn in degrees, placed at at). In
// "object" space parts are in the object's own units and the look's size and offset are ignored; in
// "box" space (the default) they fill the look's box, so a resized wall or floor stays a wall or floor.
// "origin" moves every part (an object whose ground is not at its own zero).
// A colour is three or four numbers, a paint name (one of the model's outfits, picked per object) or
// "look" (the look's own colour, which the game may change). Walking models swing their parts with a
// swing sign about the part's top and bob while the object's animator says "isWalking"; "bounce"
// lifts a whole model up and down, "spin" turns it (degrees per second); "moves": true marks a model
// the game moves about (a car), whose shadow is not kept from frame to frame. "caption": {"at", "height",
// "width", "color"} writes the object's name on the model's face (a shop sign names its shop), shrunk
// to fit the width. "pile": {"columns",
// "rows", "layers", "height"} marks goods that a station stacks: drawn as a grid pile of those at one
// spot, or with "holder": true of those under one object, the pile standing at "at" in its frame;
// "holder": a look name takes only an object carrying that look (on itself or a child) as holder, so
// goods parked under anything else (a pool lending them out) keep their own places.
// "holds": true marks furniture whose goods keep the places the game gives them (a shelf's boards);
// "ground": true the level's ground, whose extent the camera's picture stays on.
//
// Index: parts and models | the library
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "client/PileLayout.h"
#include "platform/render/Look.h"

namespace client {

// The meshes a model part may name, in the order of engine::MeshKind.
inline constexpr std::string_view meshNames[] = {"box", "cylinder", "sphere", "capsule", "quad", "cone"};

struct ModelPart {
    static constexpr int literalColor = -1;
    static constexpr int lookColor = -2;

    engine::MeshKind mesh = engine::MeshKind::Box;
    glm::mat4 placement{1};   // in model space
    glm::vec3 pivot{0};       // where a swinging part hangs from
    glm::vec4 color{1};
    int paint = literalColor;   // index into an outfit, or one of the two constants
    float swing = 0;            // +1 or -1: which way it swings on the first step
};

struct Model {
    bool boxSpace = true;
    bool walks = false;
    bool moves = false;   // the game moves it about (a car): its shadow is drawn every frame
    float bounce = 0;   // height of the up-and-down, in model units
    float spin = 0;     // degrees per second
    glm::vec3 origin{0};   // where the model's ground point lies in the object's frame
    bool piles = false;       // goods: many at one spot lie as a grid pile (see PileLayout)
    PileShape pile;
    bool carried = false;     // goods a character carries: a tall stack shows its top part and a count
    bool holdsGoods = false;  // goods standing over its footprint are not piled
    bool ground = false;      // part of the level's ground
    bool captioned = false;   // the object's name is written on it at captionAt, captionHeight tall
    glm::vec3 captionAt{0};
    float captionHeight = 0.5f;
    float captionWidth = 0;   // the room the words have on the model; 0: as wide as they are
    glm::vec4 captionColor{1};
    std::vector<ModelPart> parts;
    std::vector<std::vector<glm::vec4>> outfits;   // outfit -> colour per paint

    const glm::vec4& PartColor(const ModelPart& part, size_t outfit, const glm::vec4& lookColor) const;
};

// The library. Looks without a model are drawn as their primitive.
class ModelLibrary {
public:
    bool LoadFolder(const std::string& folder, std::string* problem);    // every *.json in it
    bool LoadText(std::string_view text, std::string* problem);          // one file's contents
    const Model* Find(std::string_view lookName) const;
    size_t size() const { return models.size(); }

    static const ModelLibrary& Shared();   // data/models, loaded on first use

private:
    std::unordered_map<std::string, Model> models;
};

}  // namespace client
