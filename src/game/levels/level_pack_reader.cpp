#include "game/levels/level_pack_reader.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "engine/log/log.h"
#include "engine/scene/resources.h"
#include "game/records/xml_number_text.h"

namespace bb {

namespace {

struct PackError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class E, size_t N> E enumAttr(pugi::xml_node n, const char* name, const std::array<const char*, N>& names, E fallback) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return fallback;
    std::string_view v = a.value();
    for (size_t i = 0; i < N; ++i)
        if (v == names[i]) return E(i);
    throw PackError(std::string("unknown ") + name + " \"" + std::string(v) + "\"");
}

float floatAttr(pugi::xml_node n, const char* name, float fallback) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return fallback;
    // The save file's number reader: the same texts on every platform.
    std::optional<float> out = parseXmlFloat(a.value());
    if (!out) throw PackError(std::string("bad number in ") + name);
    return *out;
}

int32_t intAttr(pugi::xml_node n, const char* name, int32_t fallback) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return fallback;
    std::string_view v = a.value();
    int32_t out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || p != v.data() + v.size()) throw PackError(std::string("bad integer in ") + name);
    return out;
}

bool boolAttr(pugi::xml_node n, const char* name, bool fallback) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return fallback;
    std::string_view v = a.value();
    if (v == "true") return true;
    if (v == "false") return false;
    throw PackError(std::string("bad flag in ") + name);
}

constexpr std::array<const char*, 12> kBlockTypes = {"BaseBlock", "Metal",    "DeathMetal", "Crate",
                                                     "TargetBlock", "Gap",   "Checkpoint", "Glass",
                                                     "MovingBase",  "Path",  "TowerPath",  "Blocker"};
constexpr std::array<const char*, 7> kAdOnTypes = {"MovingCoin", "Coin", "Wheel", "Target", "OvalWheel", "MovingRing", "Ring"};
constexpr std::array<const char*, 3> kOffsetTypes = {"normal", "random", "alternate"};
constexpr std::array<const char*, 3> kBranchTypes = {"None", "BranchCube", "BranchLeaf"};

Block readBlock(pugi::xml_node n) {
    Block b(enumAttr(n, "type", kBlockTypes, BlockType::BaseBlock));
    b.repeatNum = intAttr(n, "repeatNum", b.repeatNum);
    b.speed = floatAttr(n, "speed", b.speed);
    b.timeOffset = floatAttr(n, "timeOffset", b.timeOffset);
    b.offsetX = floatAttr(n, "offsetX", b.offsetX);
    b.size = floatAttr(n, "size", b.size);
    b.curviness = floatAttr(n, "curviness", b.curviness);
    return b;
}

AdOn readAdOn(pugi::xml_node n) {
    AdOn a(enumAttr(n, "type", kAdOnTypes, AdOnType::MovingCoin), {floatAttr(n, "x", 0), floatAttr(n, "y", 0)},
           floatAttr(n, "height", 0));
    a.offsetType = enumAttr(n, "offsetType", kOffsetTypes, OffsetType::normal);
    a.timeOffset = floatAttr(n, "timeOffset", a.timeOffset);
    a.speed = floatAttr(n, "speed", a.speed);
    a.scale = floatAttr(n, "scale", a.scale);
    return a;
}

BlockSequence readSequence(pugi::xml_node n) {
    BlockSequence s;
    s.title = n.attribute("title").value();
    s.difficulty = floatAttr(n, "difficulty", 0);
    s.probability = floatAttr(n, "probability", 0);
    for (pugi::xml_node b : n.children("Block")) s.blockList.push_back(readBlock(b));
    for (pugi::xml_node a : n.children("AdOn")) s.adOnList.push_back(std::move(readAdOn(a)));
    return s;
}

Level readLevel(pugi::xml_node n, size_t sequenceCount) {
    Level l;
    std::istringstream in(n.attribute("sequences").value());
    std::string word;
    while (in >> word) {
        int32_t i = 0;
        auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), i);
        if (ec != std::errc() || p != word.data() + word.size()) throw PackError("bad sequence index \"" + word + "\"");
        // An index outside the pack would send the tower builder past the end of the list.
        if (i < 0 || size_t(i) >= sequenceCount) throw PackError("sequence index " + word + " outside the pack");
        l.sequences.push_back(i);
    }
    l.bossLevel = boolAttr(n, "bossLevel", l.bossLevel);
    l.bonusLevel = boolAttr(n, "bonusLevel", l.bonusLevel);
    l.fallingLevel = boolAttr(n, "fallingLevel", l.fallingLevel);
    l.showLegs = boolAttr(n, "showLegs", l.showLegs);
    l.scale = floatAttr(n, "scale", l.scale);
    l.branchType = enumAttr(n, "branchType", kBranchTypes, BranchType::None);
    return l;
}

} // namespace

std::optional<LevelPack> readLevelPack(std::string_view xml, std::string_view packName) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    std::string prefix = "could not read level pack " + std::string(packName) + ": ";
    if (!parsed) {
        logError(prefix + parsed.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("LevelPack");
    if (!root) {
        logError(prefix + "no LevelPack element");
        return std::nullopt;
    }
    try {
        LevelPack pack;
        for (pugi::xml_node s : root.child("sequenceList").children("BlockSequence"))
            pack.sequenceList.push_back(readSequence(s));
        for (pugi::xml_node l : root.child("levels").children("Level"))
            pack.levels.push_back(readLevel(l, pack.sequenceList.size()));
        return pack;
    } catch (const PackError& e) {
        logError(prefix + e.what());
        return std::nullopt;
    }
}

int registerLevelPacks(Resources& resources, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int stored = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (e.path().extension() != ".xml") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string name = e.path().stem().string();
        if (auto pack = readLevelPack(text.str(), name)) {
            resources.addData(name, std::move(*pack));
            ++stored;
        }
    }
    if (ec) logWarning("could not list level packs in " + folder + ": " + ec.message());
    return stored;
}

} // namespace bb
