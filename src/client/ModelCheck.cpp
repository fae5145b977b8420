/*
 * Walks a parsed model document and gathers its problems in a list, each with a JSON pointer to
 * the spot, rather than stopping at the first one. CheckModelFolder reads the files and hands each
 * document to CheckModelDocument, which turns away deep nesting and a root that is not an object
 * before running a Checker over the models. The Checker goes down from a model into its caption,
 * pile, paints and parts. Paint names are gathered before the parts, because part colours are
 * checked against them.
 */
#include "client/ModelCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "client/Models.h"

namespace client {

using nlohmann::json;

namespace {

// Model units are metres of a harbour a few hundred wide; anything far beyond is a slip of the pen,
// and a figure past a float's range would not even convert.
constexpr double farthest = 1000;
// Part turns are in degrees, so this allows ten full turns either way.
constexpr double widestTurn = 3600;
// Holds for columns, rows and layers separately, so a pile at all three limits has 100 x 100 x 100
// places.
constexpr int mostInAPile = 100;

// These lists must keep step with the keys ReadModel and its helpers look up. A key read there but
// left out here is told as a problem, and LoadText then refuses the whole document.
constexpr std::string_view modelKeys[] = {"space", "walk", "moves", "bounce", "spin", "carried", "holds", "ground",
                                          "origin", "caption", "pile", "paints", "parts"};
constexpr std::string_view partKeys[] = {"mesh", "color", "size", "at", "turn", "swing"};
constexpr std::string_view captionKeys[] = {"at", "height", "width", "color"};
constexpr std::string_view pileKeys[] = {"columns", "rows", "layers", "height", "spot", "holder", "at"};

// Keeps references to the file name and the problem list, so both must outlive it. Its checks
// append to that list and carry on where they can, so one pass tells an author about several
// mistakes.
class Checker {
public:
    Checker(const std::string& file, std::vector<engine::LoadProblem>& problems) : file(file), problems(problems) {}

    void Tell(const std::string& pointer, const std::string& message) { problems.push_back({file, pointer, message}); }

    // Most keys are optional and fall back to a default when absent, so a misspelled one would
    // otherwise change nothing and go unnoticed.
    void KnownKeys(const json& object, const std::string& pointer, const std::string_view* begin, const std::string_view* end) {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::find(begin, end, it.key()) == end) Tell(pointer + "/" + engine::PointerToken(it.key()), "not a key of this object");
    }

    // A number within [low, high] (both ends in), or none when absent.
    void Number(const json& object, const std::string& pointer, const char* key, double low, double high,
                bool zeroAllowed = true) {
        if (!object.contains(key)) return;
        NumberAt(object[key], pointer + "/" + key, low, high, zeroAllowed);
    }

    // Both ends count as inside, and zeroAllowed takes out 0 alone: a size runs from 0 to 1000
    // with 0 refused, which means strictly positive. The result lets Vector and Colour stop at the
    // first bad component. In the returns, the comma runs Tell and then yields false.
    bool NumberAt(const json& value, const std::string& pointer, double low, double high, bool zeroAllowed = true) {
        if (!value.is_number()) return Tell(pointer, "expected a number"), false;
        // Compared as a double, so a figure such as 1e300 is caught by the range before anything
        // converts it to float.
        const double x = value.get<double>();
        if (!std::isfinite(x) || x < low || x > high || (!zeroAllowed && x == 0)) {
            Tell(pointer, "expected a number from " + Figure(low) + " to " + Figure(high) + (zeroAllowed ? "" : ", not 0"));
            return false;
        }
        return true;
    }

    // The JSON type must be an integer, so 2.0 is refused although its value is whole. The
    // comparison is made in 64 bits, before the figure is narrowed to int by the reader.
    void Whole(const json& object, const std::string& pointer, const char* key, int low, int high) {
        if (!object.contains(key)) return;
        const json& value = object[key];
        if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high)
            Tell(pointer + "/" + key, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    }

    void Flag(const json& object, const std::string& pointer, const char* key) {
        if (object.contains(key) && !object[key].is_boolean()) Tell(pointer + "/" + key, "expected true or false");
    }

    // Wants exactly three components, each held to the same range. It stops after the first bad
    // one, so a vector adds at most one problem.
    void Vector(const json& object, const std::string& pointer, const char* key, double low, double high,
                bool zeroAllowed = true) {
        if (!object.contains(key)) return;
        const json& value = object[key];
        const std::string at = pointer + "/" + key;
        if (!value.is_array() || value.size() != 3) return Tell(at, "expected 3 numbers");
        for (size_t i = 0; i < 3; ++i)
            if (!NumberAt(value[i], at + "/" + std::to_string(i), low, high, zeroAllowed)) return;
    }

    // The fourth number may be left out; each one given must lie from 0 to 1.
    bool Colour(const json& value, const std::string& pointer) {
        if (!value.is_array() || value.size() < 3 || value.size() > 4) return Tell(pointer, "expected a colour of 3 or 4 numbers"), false;
        for (size_t i = 0; i < value.size(); ++i)
            if (!NumberAt(value[i], pointer + "/" + std::to_string(i), 0, 1)) return false;
        return true;
    }

    // The checks of the separate keys don't depend on each other, so a bad one doesn't hide the
    // rest. Only a value that is not an object, or a missing parts array, ends the check early, as
    // nothing is left to walk.
    void Model(const json& model, const std::string& pointer) {
        if (!model.is_object()) return Tell(pointer, "expected a model object");
        KnownKeys(model, pointer, std::begin(modelKeys), std::end(modelKeys));
        // A value of another type compares unequal to both strings, so wrong types are told here
        // too.
        if (model.contains("space") && model["space"] != "box" && model["space"] != "object")
            Tell(pointer + "/space", "expected \"box\" or \"object\"");
        for (const char* flag : {"walk", "moves", "carried", "holds", "ground"}) Flag(model, pointer, flag);
        Number(model, pointer, "bounce", 0, 100);
        Number(model, pointer, "spin", -widestTurn, widestTurn);
        Vector(model, pointer, "origin", -farthest, farthest);
        if (model.contains("caption")) Caption(model["caption"], pointer + "/caption");
        if (model.contains("pile")) Pile(model["pile"], pointer + "/pile");
        std::vector<std::string> paints = Paints(model, pointer);
        if (!model.contains("parts") || !model["parts"].is_array()) return Tell(pointer + "/parts", "expected an array of parts");
        if (model["parts"].empty()) Tell(pointer + "/parts", "no part: the model would draw nothing");
        for (size_t i = 0; i < model["parts"].size(); ++i) Part(model["parts"][i], pointer + "/parts/" + std::to_string(i), paints);
    }

private:
    // Writes a limit without its trailing zeros: 0.01 comes from to_string as 0.010000 and ends as
    // 0.01. For 1000.000000 the decimal point stops the stripping, so the zeros of 1000 itself
    // stay, and the point is then dropped.
    static std::string Figure(double x) {
        std::string text = std::to_string(x);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }

    void Caption(const json& caption, const std::string& pointer) {
        if (!caption.is_object()) return Tell(pointer, "expected {\"at\", \"height\", \"color\"}");
        KnownKeys(caption, pointer, std::begin(captionKeys), std::end(captionKeys));
        Vector(caption, pointer, "at", -farthest, farthest);
        // A height of 0 is refused, here and for the pile, while leaving the key out is fine.
        Number(caption, pointer, "height", 0, 100, false);
        if (caption.contains("width")) Number(caption, pointer, "width", 0, 100, false);
        if (caption.contains("color")) Colour(caption["color"], pointer + "/color");
    }

    void Pile(const json& pile, const std::string& pointer) {
        if (!pile.is_object()) return Tell(pointer, "expected {\"columns\", \"rows\", \"layers\"}");
        KnownKeys(pile, pointer, std::begin(pileKeys), std::end(pileKeys));
        for (const char* key : {"columns", "rows", "layers"}) Whole(pile, pointer, key, 1, mostInAPile);
        Number(pile, pointer, "height", 0, 100, false);
        // The lower end matches the floor of 0.01 that ReadModel applies to spot.
        Number(pile, pointer, "spot", 0.01, 100);
        // A holder is either a flag or the name of a look. Whether that look exists is left to
        // CheckModelDocument, which has the lookup.
        if (pile.contains("holder") && !pile["holder"].is_boolean() &&
            !(pile["holder"].is_string() && !pile["holder"].get<std::string>().empty()))
            Tell(pointer + "/holder", "expected true, false or the look its holder carries");
        Vector(pile, pointer, "at", -farthest, farthest);
    }

    // Returns each paint's name even when its colours are bad, so a part that uses the paint isn't
    // told as naming an unknown one on top of the real mistake.
    std::vector<std::string> Paints(const json& model, const std::string& pointer) {
        std::vector<std::string> names;
        if (!model.contains("paints")) return names;
        const json& paints = model["paints"];
        if (!paints.is_object()) return Tell(pointer + "/paints", "expected an object of colour lists"), names;
        for (auto it = paints.begin(); it != paints.end(); ++it) {
            const std::string at = pointer + "/paints/" + engine::PointerToken(it.key());
            names.push_back(it.key());
            // ReadColor tests for this name before it searches the paints, so no part could ever
            // choose a paint called that.
            if (it.key() == "look") Tell(at, "\"look\" names the look's own colour, not a paint");
            if (!it.value().is_array() || it.value().empty()) {
                Tell(at, "no colour (expected a list of one or more colours)");
                continue;
            }
            for (size_t i = 0; i < it.value().size(); ++i) Colour(it.value()[i], at + "/" + std::to_string(i));
        }
        return names;
    }

    void Part(const json& part, const std::string& pointer, const std::vector<std::string>& paints) {
        if (!part.is_object()) return Tell(pointer, "expected a part object");
        KnownKeys(part, pointer, std::begin(partKeys), std::end(partKeys));
        // A part without a mesh passes, since ReadMesh takes it as a box.
        if (part.contains("mesh")) {
            const json& mesh = part["mesh"];
            if (!mesh.is_string() ||
                std::find(std::begin(meshNames), std::end(meshNames), mesh.get<std::string>()) == std::end(meshNames))
                Tell(pointer + "/mesh", "unknown mesh (expected one of box, cylinder, sphere, capsule, quad, cone)");
        }
        // A side of 0 would flatten the part and leave its placement matrix without an inverse.
        Vector(part, pointer, "size", 0, farthest, false);
        Vector(part, pointer, "at", -farthest, farthest);
        Vector(part, pointer, "turn", -widestTurn, widestTurn);
        if (part.contains("swing")) {
            const json& swing = part["swing"];
            // JSON numbers compare by value, so 1.0 passes as well as 1.
            if (!swing.is_number() || (swing != 1 && swing != -1 && swing != 0)) Tell(pointer + "/swing", "expected 1, -1 or 0");
        }
        if (!part.contains("color")) return;
        const json& color = part["color"];
        // A string names a paint, or the look's own colour; anything else must be a literal
        // colour.
        if (!color.is_string()) {
            Colour(color, pointer + "/color");
            return;
        }
        const std::string name = color.get<std::string>();
        // Paints belong to one model, so a name defined by another model in the same file counts
        // as unknown.
        if (name != "look" && std::find(paints.begin(), paints.end(), name) == paints.end())
            Tell(pointer + "/color", "unknown paint \"" + name + "\" (not one of this model's paints)");
    }

    const std::string& file;
    std::vector<engine::LoadProblem>& problems;
};

}  // namespace

std::vector<engine::LoadProblem> CheckModelDocument(const json& document, const std::string& file,
                                                    const LookExists& lookExists) {
    std::vector<engine::LoadProblem> problems;
    // Comes before the checks that walk the document, and ends the check with this one problem.
    // The value it gives back is the pointer to the place that is too deep.
    if (auto deep = engine::SceneFile::TooDeep(document)) {
        problems.push_back({file, *deep, "nested deeper than " + std::to_string(engine::SceneFile::maxDepth) + " levels"});
        return problems;
    }
    if (!document.is_object()) {
        problems.push_back({file, "", "expected an object of models by look name"});
        return problems;
    }
    Checker checker(file, problems);
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string pointer = "/" + engine::PointerToken(it.key());
        // An empty lookExists means the caller has no list of looks, so this check and the one for
        // the pile's holder are skipped.
        if (lookExists && !lookExists(it.key())) checker.Tell(pointer, "no look of this name: the model would never be drawn");
        checker.Model(it.value(), pointer);
        // Model only reports a wrong shape, so the value may still be anything here. Each level is
        // tested before it is indexed, because reading a missing key of a const json is not
        // allowed.
        const json* holder = it.value().is_object() && it.value().contains("pile") && it.value()["pile"].is_object() &&
                                     it.value()["pile"].contains("holder")
                                 ? &it.value()["pile"]["holder"]
                                 : nullptr;
        if (lookExists && holder && holder->is_string() && !holder->get<std::string>().empty() &&
            !lookExists(holder->get<std::string>()))
            checker.Tell(pointer + "/pile/holder", "no look of this name: no object would hold the pile");
    }
    return problems;
}

std::vector<engine::LoadProblem> CheckModelFolder(const std::string& folder, const LookExists& lookExists) {
    std::vector<engine::LoadProblem> problems;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // Given an error code, a folder that cannot be opened yields an empty range instead of an
    // exception, so the error is looked at after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) {
        problems.push_back({folder, "", "cannot read the folder"});
        return problems;
    }
    // Directory order is unspecified. Sorting settles which file counts as the first for a look,
    // and matches the order in which LoadFolder reads.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> firstFile;   // look name -> the file that gave it a model
    for (const auto& path : files) {
        const std::string file = path.string();
        std::vector<engine::LoadProblem> found;
        auto document = engine::SceneFile::Read(file, found);
        // When Read gives no document, found keeps the problems Read put there; otherwise the
        // check's list takes its place.
        if (document) found = CheckModelDocument(*document, file, lookExists);
        if (document && document->is_object())
            for (auto it = document->begin(); it != document->end(); ++it) {
                // emplace leaves an existing entry alone, so slot still names the earlier file. If
                // a.json and b.json both model one look, the problem is told against b.json and
                // mentions a.json.
                auto [slot, added] = firstFile.emplace(it.key(), path.filename().string());
                if (!added) found.push_back({file, "/" + engine::PointerToken(it.key()), "a second model for this look (first in " + slot->second + ")"});
            }
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace client
