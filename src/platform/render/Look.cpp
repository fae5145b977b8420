/*
 * Reads looks from JSON into a table of names and puts them on scene objects as MeshLook
 * components. The table fills itself from the config file on the first lookup or Set. Parse is the
 * one place that turns JSON into a look, for the file's entries and for inline values alike, while
 * Attach falls back to a grey look instead of failing.
 */
#include "platform/render/Look.h"

#include <array>
#include <cstdio>
#include <fstream>

#include "platform/data/DataPaths.h"

namespace engine {

using nlohmann::json;

// The order must follow MeshKind, since Parse turns an index here straight into a kind. Count has
// no name and prints as box.
static constexpr std::array<std::string_view, 6> meshNames{"box", "cylinder", "sphere", "capsule", "quad", "cone"};

std::string_view MeshKindName(MeshKind kind) {
    size_t index = size_t(kind);
    return index < meshNames.size() ? meshNames[index] : "box";
}

LookTable& LookTable::Instance() {
    static LookTable table;
    return table;
}

// The caller's maxSize must fit the room behind out. A failure can leave out partly written, which
// is why Parse reads into a local look.
static bool ReadVec(const json& v, int minSize, int maxSize, float* out) {
    if (!v.is_array() || int(v.size()) < minSize || int(v.size()) > maxSize) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

bool LookTable::Parse(const json& value, LookData& out, std::string* problem) {
    auto fail = [problem](std::string message) {
        if (problem) *problem = std::move(message);
        return false;
    };
    if (!value.is_object()) return fail("expected a look name or {\"mesh\", \"color\", \"size\", \"offset\"}");
    LookData look;
    if (value.contains("mesh")) {
        const json& mesh = value["mesh"];
        bool found = false;
        // A mesh that is not a string never enters the loop, so it ends as an unknown mesh and get
        // is not called on it.
        for (size_t i = 0; i < meshNames.size() && mesh.is_string(); ++i)
            if (meshNames[i] == mesh.get<std::string>()) {
                look.mesh = MeshKind(i);
                found = true;
            }
        if (!found) return fail("unknown mesh " + mesh.dump() + " (box, cylinder, sphere, capsule, quad, cone)");
    }
    // With three numbers only r, g and b are written, and alpha keeps its default of 1.
    if (value.contains("color") && !ReadVec(value["color"], 3, 4, &look.color[0])) return fail("color: expected 3 or 4 numbers");
    if (value.contains("size") && !ReadVec(value["size"], 3, 3, &look.size[0])) return fail("size: expected 3 numbers");
    if (value.contains("offset") && !ReadVec(value["offset"], 3, 3, &look.offset[0])) return fail("offset: expected 3 numbers");
    // Assigned only after every check has passed, so a failed Parse leaves the caller's look as it
    // was; Attach relies on this.
    out = look;
    return true;
}

bool LookTable::Load(const std::string& path, std::string* problem) {
    std::ifstream in(path);
    if (!in) {
        if (problem) *problem = path + ": cannot open the file";
        return false;
    }
    // With exceptions off, broken JSON gives a discarded value, which fails the object check
    // below.
    json document = json::parse(in, nullptr, false);
    if (!document.is_object()) {
        if (problem) *problem = path + ": expected an object of named looks";
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        LookData look;
        std::string why;
        if (!Parse(it.value(), look, &why)) {
            if (problem) *problem = path + ": /" + it.key() + ": " + why;
            return false;
        }
        looks[it.key()] = look;
    }
    loaded = true;
    return true;
}

void LookTable::EnsureLoaded() const {
    if (loaded) return;
    // Set before loading, so a missing or broken file is reported once and not read again at every
    // lookup.
    loaded = true;
    std::string problem;
    if (!const_cast<LookTable*>(this)->Load(DataFile("config/looks.json"), &problem))
        std::fprintf(stderr, "looks: %s\n", problem.c_str());
}

const LookData* LookTable::Find(std::string_view name) const {
    EnsureLoaded();
    auto it = looks.find(std::string(name));
    return it == looks.end() ? nullptr : &it->second;
}

// The map's nodes stay put, so the key outlives every look attached by it.
std::string_view LookTable::NameOf(std::string_view name) const {
    EnsureLoaded();
    auto it = looks.find(std::string(name));
    return it == looks.end() ? std::string_view() : std::string_view(it->first);
}

void LookTable::Set(std::string name, LookData look) {
    // Loads the file first; otherwise a later first lookup would load it over the look set here.
    EnsureLoaded();
    looks[std::move(name)] = look;
}

std::string LookTable::Check(const json& value) {
    if (value.is_string()) return Instance().Find(value.get<std::string>()) ? "" : "unknown look " + value.dump();
    LookData look;
    std::string problem;
    return Parse(value, look, &problem) ? "" : problem;
}

static MeshLook* AttachData(SceneObject& object, const LookData& data) {
    MeshLook* look = object.GetComponent<MeshLook>();
    if (!look) look = object.AddComponent<MeshLook>();
    look->look = data;
    return look;
}

MeshLook* LookTable::Attach(SceneObject& object, const json& value) {
    if (value.is_string()) return Attach(object, std::string_view(value.get_ref<const std::string&>()));
    LookData data;
    // The grey survives only when Parse fails. A valid inline look without a color takes
    // LookData's white.
    data.color = {0.6f, 0.6f, 0.6f, 1};
    Parse(value, data, nullptr);
    MeshLook* look = AttachData(object, data);
    // The component may be one already on the object, still carrying the name of an earlier look.
    look->lookName = {};
    return look;
}

MeshLook* LookTable::Attach(SceneObject& object, std::string_view name) {
    const LookData* found = Instance().Find(name);
    LookData fallback;
    fallback.color = {0.6f, 0.6f, 0.6f, 1};
    MeshLook* look = AttachData(object, found ? *found : fallback);
    look->lookName = Instance().NameOf(name);
    return look;
}

}  // namespace engine
