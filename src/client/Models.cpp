/*
 * Turns model files into Model values kept by look name. LoadFolder passes each file's text to
 * LoadText, which parses it, has CheckModelDocument go over it, builds the models through
 * ReadModel and its helpers, and merges them into the library last. The helpers return false with
 * a reason in why, to which the callers add where it happened. Shared loads the data folder once,
 * on first use, and drawing code can then look models up with Find and colour their parts with
 * PartColor.
 */
#include "client/Models.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "client/ModelCheck.h"
#include "platform/data/DataPaths.h"

namespace client {

using nlohmann::json;

namespace {


// out must have room for maximum floats. Components the JSON leaves out keep what the caller put
// there: [1, 0, 0] read into a colour of all ones keeps an alpha of 1. On failure some leading
// components may already be overwritten.
bool ReadVector(const json& value, int minimum, float* out, int maximum) {
    if (!value.is_array() || int(value.size()) < minimum || int(value.size()) > maximum) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// ok gathers the outcome of several reads, so a caller can make them all and test once: it turns
// false on a bad value and is not set back to true. An absent key gives the fallback and leaves ok
// alone.
glm::vec3 Vec3(const json& part, const char* key, glm::vec3 fallback, bool& ok) {
    if (!part.contains(key)) return fallback;
    glm::vec3 out = fallback;
    ok = ok && ReadVector(part[key], 3, &out[0], 3);
    return out;
}

bool ReadMesh(const json& part, engine::MeshKind& mesh) {
    std::string name = part.value("mesh", std::string("box"));
    // The index in meshNames is cast straight to MeshKind, so the names must stand in the order of
    // the enum.
    for (size_t i = 0; i < std::size(meshNames); ++i)
        if (meshNames[i] == name) {
            mesh = engine::MeshKind(i);
            return true;
        }
    return false;
}

// The two lists run in parallel, and a part keeps its paint as an index into them. ReadPaints
// therefore adds to both together, and only once a paint's colours have all been read.
struct Paints {
    std::vector<std::string> names;
    std::vector<std::vector<glm::vec4>> choices;   // per paint
};

bool ReadPaints(const json& value, Paints& paints, std::string& why) {
    // ReadModel passes null when the model has no paints.
    if (value.is_null()) return true;
    if (!value.is_object()) return why = "paints: expected an object of colour lists", false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        std::vector<glm::vec4> choices;
        for (const json& color : it.value()) {
            glm::vec4 c{1};
            if (!ReadVector(color, 3, &c[0], 4)) return why = "paints/" + it.key() + ": expected colours", false;
            choices.push_back(c);
        }
        // Outfits takes a remainder by the number of choices, so a paint without colours must not
        // get through.
        if (choices.empty()) return why = "paints/" + it.key() + ": no colour", false;
        paints.names.push_back(it.key());
        paints.choices.push_back(std::move(choices));
    }
    return true;
}

bool ReadColor(const json& value, const Paints& paints, ModelPart& part, std::string& why) {
    if (value.is_string()) {
        std::string name = value.get<std::string>();
        if (name == "look") return part.paint = ModelPart::lookColor, true;
        auto found = std::find(paints.names.begin(), paints.names.end(), name);
        if (found == paints.names.end()) return why = "unknown paint \"" + name + "\"", false;
        part.paint = int(found - paints.names.begin());
        return true;
    }
    // A literal colour leaves part.paint as it was, and PartColor falls through to part.color when
    // that is neither the look's marker nor an index.
    if (!ReadVector(value, 3, &part.color[0], 4)) return why = "color: expected 3 or 4 numbers or a paint", false;
    return true;
}

bool ReadPart(const json& value, const Paints& paints, ModelPart& part, std::string& why) {
    if (!value.is_object()) return why = "expected a part object", false;
    if (!ReadMesh(value, part.mesh)) return why = "unknown mesh", false;
    bool ok = true;
    glm::vec3 size = Vec3(value, "size", glm::vec3(1), ok);
    glm::vec3 at = Vec3(value, "at", glm::vec3(0), ok);
    glm::vec3 turn = Vec3(value, "turn", glm::vec3(0), ok);
    if (!ok) return why = "size, at and turn: expected 3 numbers each", false;
    if (value.contains("color") && !ReadColor(value["color"], paints, part, why)) return false;
    part.swing = value.value("swing", 0.0f);
    // Each call multiplies on the right, so a vertex goes through these steps in reverse: scaled,
    // turned about z, then x, then y, and moved last. Changing the order would make the scale
    // stretch along turned axes, or the turns swing the part around the model's origin.
    glm::mat4 placement = glm::translate(glm::mat4(1), at);
    placement = glm::rotate(placement, glm::radians(turn.y), {0, 1, 0});
    placement = glm::rotate(placement, glm::radians(turn.x), {1, 0, 0});
    placement = glm::rotate(placement, glm::radians(turn.z), {0, 0, 1});
    part.placement = glm::scale(placement, size);
    // The middle of the part's top before any turn: at y 1 with a height of 0.6, the pivot is at y
    // 1.3.
    part.pivot = at + glm::vec3(0, size.y * 0.5f, 0);
    return true;
}

// There are as many outfits as the longest paint has colours, not one for each combination;
// shorter paints start over. With paints of 3 and 2 colours there are 3 outfits, and the third
// takes colour 2 of the first paint and colour 2 % 2 = 0 of the second. Without paints there is
// still one, empty outfit, which keeps the remainder in PartColor from dividing by zero.
std::vector<std::vector<glm::vec4>> Outfits(const Paints& paints) {
    size_t count = 1;
    for (const auto& choices : paints.choices) count = std::max(count, choices.size());
    std::vector<std::vector<glm::vec4>> outfits(count);
    for (size_t outfit = 0; outfit < count; ++outfit)
        for (const auto& choices : paints.choices) outfits[outfit].push_back(choices[outfit % choices.size()]);
    return outfits;
}

// Fills model as it goes, so after a failure it is half read and must be thrown away. The value
// calls throw when a key has the wrong type, which LoadText catches.
bool ReadModel(const json& value, Model& model, std::string& why) {
    if (!value.is_object() || !value.contains("parts") || !value["parts"].is_array())
        return why = "expected {\"parts\": [...]}", false;
    std::string space = value.value("space", std::string("box"));
    if (space != "box" && space != "object") return why = "space: \"box\" or \"object\"", false;
    model.boxSpace = space == "box";
    model.walks = value.value("walk", false);
    model.moves = value.value("moves", false);
    model.bounce = value.value("bounce", 0.0f);
    model.spin = value.value("spin", 0.0f);
    model.carried = value.value("carried", false);
    model.holdsGoods = value.value("holds", false);
    model.ground = value.value("ground", false);
    bool ok = true;
    model.origin = Vec3(value, "origin", glm::vec3(0), ok);
    if (!ok) return why = "origin: expected 3 numbers", false;
    if (value.contains("caption")) {
        const json& caption = value["caption"];
        model.captioned = true;
        model.captionAt = Vec3(caption, "at", glm::vec3(0), ok);
        model.captionHeight = caption.value("height", 0.5f);
        model.captionWidth = caption.value("width", 0.0f);
        if (caption.contains("color")) ok = ok && ReadVector(caption["color"], 3, &model.captionColor[0], 4);
        if (!ok) return why = "caption: at and color: expected numbers", false;
    }
    if (value.contains("pile")) {
        const json& pile = value["pile"];
        if (!pile.is_object()) return why = "pile: expected {\"columns\", \"rows\", \"layers\"}", false;
        model.piles = true;
        // The fallbacks are the pile's own initial values, so the defaults are kept in one place,
        // the type itself.
        model.pile.columns = std::max(1, pile.value("columns", model.pile.columns));
        model.pile.rows = std::max(1, pile.value("rows", model.pile.rows));
        model.pile.layers = std::max(1, pile.value("layers", model.pile.layers));
        model.pile.heightLimit = pile.value("height", model.pile.heightLimit);
        model.pile.spot = std::max(0.01f, pile.value("spot", model.pile.spot));
        // A name sets both the look and the flag; a boolean sets the flag alone and leaves
        // holderLook unchanged.
        if (const auto holder = pile.find("holder"); holder != pile.end() && holder->is_string()) {
            model.pile.holderLook = holder->get<std::string>();
            model.pile.byHolder = !model.pile.holderLook.empty();
        } else {
            model.pile.byHolder = pile.value("holder", false);
        }
        model.pile.at = Vec3(pile, "at", glm::vec3(0), ok);
        if (!ok) return why = "pile: at: expected 3 numbers", false;
    }
    Paints paints;
    if (!ReadPaints(value.value("paints", json()), paints, why)) return false;
    for (size_t i = 0; i < value["parts"].size(); ++i) {
        ModelPart part;
        // Puts the part's index before the reason, as in "parts/2: unknown mesh".
        if (!ReadPart(value["parts"][i], paints, part, why)) return why = "parts/" + std::to_string(i) + ": " + why, false;
        model.parts.push_back(part);
    }
    model.outfits = Outfits(paints);
    return true;
}

}  // namespace

// Any outfit number will do, since it wraps round: with 3 outfits, number 7 gives outfit 1. The
// paint index fits because each outfit has one colour per paint, in the same order.
const glm::vec4& Model::PartColor(const ModelPart& part, size_t outfit, const glm::vec4& lookColor) const {
    if (part.paint == ModelPart::lookColor) return lookColor;
    if (part.paint >= 0) return outfits[outfit % outfits.size()][size_t(part.paint)];
    return part.color;
}

// A file is taken whole or not at all, and only once it passes its check: reading trusts the types
// and ranges the check has seen.
bool ModelLibrary::LoadText(std::string_view text, std::string* problem) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        if (problem) *problem = "/: not valid JSON";
        return false;
    }
    // No lookup is passed, so a model whose look doesn't exist is no obstacle to loading.
    std::vector<engine::LoadProblem> problems = CheckModelDocument(document, "");
    if (!problems.empty()) {
        if (problem) {
            problem->clear();
            for (const engine::LoadProblem& each : problems)
                *problem += (problem->empty() ? "" : "; ") + (each.pointer.empty() ? "/" : each.pointer) + ": " + each.message;
        }
        return false;
    }
    // Models are gathered apart from the library, so a failure on a later one leaves the library
    // as it was.
    std::unordered_map<std::string, Model> read;
    try {
        for (auto it = document.begin(); it != document.end(); ++it) {
            Model model;
            std::string why;
            if (!ReadModel(it.value(), model, why)) {
                if (problem) *problem = "/" + it.key() + ": " + why;
                return false;
            }
            read[it.key()] = std::move(model);
        }
    } catch (const json::exception& error) {
        if (problem) *problem = std::string("/: ") + error.what();
        return false;
    }
    // A look that already has a model gets the new one, so with two files for one look the later
    // in LoadFolder's sorted order wins.
    for (auto& [name, model] : read) models[name] = std::move(model);
    return true;
}

// False means that at least one file was refused, or that the folder could not be read; models
// from the good files are in the library even so. The problem text has one line per bad file,
// which Shared relies on when it splits it.
bool ModelLibrary::LoadFolder(const std::string& folder, std::string* problem) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) {
        if (problem) *problem = folder + ": cannot read the folder";
        return false;
    }
    // A bad file is left out and told; the others still load.
    std::sort(files.begin(), files.end());
    bool loaded = true;
    if (problem) problem->clear();
    for (const auto& file : files) {
        // A file that cannot be opened gives empty text, which LoadText refuses as invalid JSON,
        // so it is told like any other bad file.
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        if (!LoadText(text.str(), &why)) {
            if (problem) *problem += (problem->empty() ? "" : "\n") + file.filename().string() + ": " + why;
            loaded = false;
        }
    }
    return loaded;
}

// The pointer leads to the library's own model, so it must not outlive the library. Null means the
// look has no model.
const Model* ModelLibrary::Find(std::string_view lookName) const {
    if (lookName.empty()) return nullptr;
    auto it = models.find(std::string(lookName));
    return it == models.end() ? nullptr : &it->second;
}

const ModelLibrary& ModelLibrary::Shared() {
    // A function's static is initialised once, even when several threads arrive together. Problems
    // go to stderr and whatever did load is still used, so a bad model file doesn't stop the
    // program here.
    static const ModelLibrary library = [] {
        ModelLibrary loaded;
        std::string problem;
        if (!loaded.LoadFolder(engine::DataFile("models"), &problem)) {
            std::istringstream lines(problem);
            for (std::string line; std::getline(lines, line);) std::fprintf(stderr, "models: %s\n", line.c_str());
        }
        return loaded;
    }();
    return library;
}

}  // namespace client
