/*
 * Parses a level pack from JSON text and checks it while turning it into a LevelPack.
 * readLevelPack() passes one PackChecker down through readSequence() and readLevel(); a bad value
 * is noted in a shared problem list and replaced by a fallback, so one pass gathers problems from
 * the whole pack. Sequences are read before levels, because a level refers to them by index and is
 * checked against their count. checkHeights() then looks at the finished sequences, and the pack
 * is handed out only if the problem list stayed empty.
 */
#include "game/levels/level_pack_reader.h"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace bb {

namespace {

using Json = nlohmann::json;

// The order carries meaning here and in the lists below: named() casts the position of the
// matching name to the enum, so "Crate" at index 3 becomes BlockType(3). Each list must keep the
// order of its enum.
constexpr std::array<const char*, 12> kBlockTypes = {"BaseBlock", "Metal", "DeathMetal", "Crate",
                                                     "TargetBlock", "Gap", "Checkpoint", "Glass",
                                                     "MovingBase", "Path", "TowerPath", "Blocker"};
constexpr std::array<const char*, 7> kAdOnTypes = {"MovingCoin", "Coin", "Wheel", "Target",
                                                   "OvalWheel", "MovingRing", "Ring"};
constexpr std::array<const char*, 3> kOffsetTypes = {"normal", "random", "alternate"};
constexpr std::array<const char*, 3> kBranchTypes = {"None", "BranchCube", "BranchLeaf"};

template <size_t N> std::string listed(const std::array<const char*, N>& names) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Walks one pack, collecting every problem with its place ("sequenceList[2] \"title\": size").
class PackChecker {
public:
    // Only a reference to the list is kept, so the vector must outlive the checker.
    PackChecker(std::string_view file, std::vector<std::string>& problems) : file_(file), problems_(problems) {}

    // An empty `where` stands for the pack as a whole and leaves just the file name in front of
    // the message.
    void problem(const std::string& where, const std::string& what) {
        problems_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // Designers' typos ("repeatnum") would otherwise silently fall back to the default.
    bool object(const Json& j, const std::string& where, std::initializer_list<const char*> keys) {
        if (!j.is_object()) {
            problem(where, "must be an object, not " + std::string(j.type_name()));
            return false;
        }
        // An unknown field is reported but does not stop the caller, which goes on to read the
        // known ones. Only a value that is not an object at all makes this return false.
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (known) continue;
            if (key == "probabilityTo") problem(at(where, key), "is worked out by the game; leave it out");
            else problem(at(where, key), "unknown field (known: " + joined(keys) + ")");
        }
        return true;
    }

    float number(const Json& j, const char* key, float fallback, const std::string& where) {
        const Json* v = field(j, key);
        if (!v) return fallback;
        // The comma expression reports the problem first and then yields the fallback; the other
        // readers use the same form.
        if (!v->is_number()) return wrongType(where, key, "a number", *v), fallback;
        double d = v->get<double>();
        // The check is made on the narrowed value: 1e39 is finite as a double but becomes infinite
        // as a float, so it is reported.
        if (!std::isfinite(float(d))) return problem(at(where, key), "is out of range"), fallback;
        return float(d);
    }

    int32_t integer(const Json& j, const char* key, int32_t fallback, const std::string& where) {
        const Json* v = field(j, key);
        if (!v) return fallback;
        // This goes by how the number is written: 3 passes, while 3.0 was parsed as floating point
        // and is refused.
        if (!v->is_number_integer()) return wrongType(where, key, "a whole number", *v), fallback;
        // Unsigned values are compared as uint64_t, since one beyond the int64_t range would wrap
        // to a negative number and could pass the limits. 2147483647 is accepted and 2147483648 is
        // not; negative numbers take the signed branch.
        if (v->is_number_unsigned() ? v->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                    : v->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                          v->get<int64_t>() > std::numeric_limits<int32_t>::max())
            return problem(at(where, key), "is out of range"), fallback;
        return int32_t(v->get<int64_t>());
    }

    bool flag(const Json& j, const char* key, bool fallback, const std::string& where) {
        const Json* v = field(j, key);
        if (!v) return fallback;
        if (!v->is_boolean()) return wrongType(where, key, "true or false", *v), fallback;
        return v->get<bool>();
    }

    std::string text(const Json& j, const char* key, const std::string& where) {
        const Json* v = field(j, key);
        if (!v) return "";
        if (!v->is_string()) return wrongType(where, key, "a text", *v), "";
        return v->get<std::string>();
    }

    template <class E, size_t N>
    E named(const Json& j, const char* key, const std::array<const char*, N>& names, E fallback,
            const std::string& where, const char* kind) {
        const Json* v = field(j, key);
        if (!v) return fallback;
        if (!v->is_string()) return wrongType(where, key, std::string("the name of ") + kind, *v), fallback;
        const std::string& s = v->get_ref<const std::string&>();
        // The match is exact, including case: "crate" is reported, not taken for "Crate".
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) return E(i);
        problem(at(where, key), "unknown " + std::string(kind) + " " + inQuotes(s) + " (one of " + listed(names) + ")");
        return fallback;
    }

    // A missing list is empty; anything else than a list is a problem.
    const Json* list(const Json& j, const char* key, const std::string& where) {
        const Json* v = field(j, key);
        if (!v) return nullptr;
        if (!v->is_array()) return wrongType(where, key, "a list", *v), nullptr;
        // The pointer leads into `j`, so the parsed document must stay alive while the caller
        // walks the list.
        return v;
    }

    static std::string at(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + ": " + key;
    }

private:
    // A field that is present but null is found here, so it fails the caller's type check instead
    // of counting as missing.
    static const Json* field(const Json& j, const char* key) {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    void wrongType(const std::string& where, const char* key, const std::string& wanted, const Json& v) {
        problem(at(where, key), "must be " + wanted + ", not " + std::string(v.type_name()));
    }
    static std::string joined(std::initializer_list<const char*> keys) {
        std::string out;
        for (const char* k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
        return out;
    }

    std::string file_;
    std::vector<std::string>& problems_;
};

Block readBlock(PackChecker& c, const Json& j, const std::string& where) {
    Block b;
    // These names must cover the fields read below, or a valid field would be reported as unknown.
    if (!c.object(j, where, {"type", "repeatNum", "speed", "timeOffset", "offsetX", "size", "curviness"})) return b;
    // named() quietly takes its fallback when the field is missing, so a block without a type has
    // to be reported here.
    if (!j.contains("type")) c.problem(where, "type is missing");
    b.type = c.named(j, "type", kBlockTypes, BlockType::BaseBlock, where, "block type");
    // Passing the current member as the fallback keeps Block's own default when the field is left
    // out.
    b.repeatNum = c.integer(j, "repeatNum", b.repeatNum, where);
    b.speed = c.number(j, "speed", b.speed, where);
    b.timeOffset = c.number(j, "timeOffset", b.timeOffset, where);
    b.offsetX = c.number(j, "offsetX", b.offsetX, where);
    b.size = c.number(j, "size", b.size, where);
    b.curviness = c.number(j, "curviness", b.curviness, where);
    return b;
}

Vec2 readPosition(PackChecker& c, const Json& j, const std::string& where) {
    auto it = j.find("pos");
    if (it == j.end()) return {};
    const Json& p = *it;
    // The type and size are tested before p[0] and p[1] are touched, since indexing a const JSON
    // array past its end is undefined.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        c.problem(PackChecker::at(where, "pos"), "must be a list of two numbers [x, y]");
        return {};
    }
    return {p[0].get<float>(), p[1].get<float>()};
}

AdOn readAdOn(PackChecker& c, const Json& j, const std::string& where) {
    AdOn a;
    if (!c.object(j, where, {"type", "pos", "offsetType", "timeOffset", "height", "speed", "scale"})) return a;
    if (!j.contains("type")) c.problem(where, "type is missing");
    a.type = c.named(j, "type", kAdOnTypes, AdOnType::MovingCoin, where, "add-on type");
    a.pos = readPosition(c, j, where);
    a.offsetType = c.named(j, "offsetType", kOffsetTypes, OffsetType::normal, where, "offset type");
    a.timeOffset = c.number(j, "timeOffset", a.timeOffset, where);
    a.height = c.number(j, "height", a.height, where);
    a.speed = c.number(j, "speed", a.speed, where);
    a.scale = c.number(j, "scale", a.scale, where);
    return a;
}

// With i = 2 and the title "Hop" this gives sequenceList[2] "Hop"; without a title just the index
// part remains.
std::string sequencePlace(size_t i, const std::string& title) {
    return "sequenceList[" + std::to_string(i) + "]" + (title.empty() ? "" : " " + inQuotes(title));
}

BlockSequence readSequence(PackChecker& c, const Json& j, size_t index) {
    BlockSequence s;
    // The title names the place of every other problem, so it is read first.
    if (j.is_object()) s.title = c.text(j, "title", sequencePlace(index, ""));
    std::string where = sequencePlace(index, s.title);
    if (!c.object(j, where, {"title", "blockList", "difficulty", "probability", "adOnList"})) return s;
    s.difficulty = c.number(j, "difficulty", 0, where);
    s.probability = c.number(j, "probability", 0, where);
    // Zero passes: checkHeights() treats such a sequence as one that is not drawn, unless it is
    // the first.
    if (s.probability < 0) c.problem(PackChecker::at(where, "probability"), "cannot be negative");
    if (const Json* blocks = c.list(j, "blockList", where))
        for (size_t i = 0; i < blocks->size(); ++i)
            s.blockList.push_back(readBlock(c, (*blocks)[i], where + ": blockList[" + std::to_string(i) + "]"));
    if (const Json* adOns = c.list(j, "adOnList", where))
        for (size_t i = 0; i < adOns->size(); ++i)
            s.adOnList.push_back(readAdOn(c, (*adOns)[i], where + ": adOnList[" + std::to_string(i) + "]"));
    return s;
}

Level readLevel(PackChecker& c, const Json& j, size_t index, size_t sequenceCount) {
    Level l;
    std::string where = "levels[" + std::to_string(index) + "]";
    if (!c.object(j, where, {"sequences", "bossLevel", "bonusLevel", "fallingLevel", "showLegs", "scale", "branchType"}))
        return l;
    if (const Json* sequences = c.list(j, "sequences", where)) {
        for (size_t i = 0; i < sequences->size(); ++i) {
            // Reading the value as int64_t turns one beyond that range negative, so the test for
            // negative indexes catches it too. With three sequences the indexes 0 to 2 pass. For
            // an empty pack the message says "0 to -1", because the count is made signed before 1
            // is taken off.
            const Json& v = (*sequences)[i];
            std::string place = where + ": sequences[" + std::to_string(i) + "]";
            // An index outside the pack would send the tower builder past the end of the list.
            if (!v.is_number_integer()) c.problem(place, "must be a sequence index, not " + std::string(v.type_name()));
            else if (v.get<int64_t>() < 0 || uint64_t(v.get<int64_t>()) >= sequenceCount)
                c.problem(place, "index " + v.dump() + " is outside the pack (0 to " +
                                     std::to_string(int64_t(sequenceCount) - 1) + ")");
            else l.sequences.push_back(int32_t(v.get<int64_t>()));
        }
    }
    // A value of another type was already reported by list(), so only a missing or empty list
    // counts here. contains() comes first because operator[] on a const object needs the key to
    // exist.
    if (!j.contains("sequences") || (j["sequences"].is_array() && j["sequences"].empty()))
        c.problem(where, "the level has no sequences");
    l.bossLevel = c.flag(j, "bossLevel", l.bossLevel, where);
    l.bonusLevel = c.flag(j, "bonusLevel", l.bonusLevel, where);
    l.fallingLevel = c.flag(j, "fallingLevel", l.fallingLevel, where);
    l.showLegs = c.flag(j, "showLegs", l.showLegs, where);
    l.scale = c.number(j, "scale", l.scale, where);
    l.branchType = c.named(j, "branchType", kBranchTypes, BranchType::None, where, "branch type");
    return l;
}

// The random tower adds drawn sequences until it reaches its target height, and falls back to
// the first sequence when nothing has weight: a drawable sequence that adds no height would
// never let it finish.
void checkHeights(PackChecker& c, LevelPack& pack) {
    if (pack.sequenceList.empty()) {
        c.problem("sequenceList", "the pack has no sequences (every tower starts with sequence 0)");
        return;
    }
    for (size_t i = 0; i < pack.sequenceList.size(); ++i) {
        BlockSequence& s = pack.sequenceList[i];
        // Index 0 is checked whatever its weight. A later sequence matters only with a weight
        // above zero, so one with probability 0 may have no height.
        if (i != 0 && s.probability <= 0) continue;
        float h = s.GetHeight();
        if (h > 0) continue;
        std::ostringstream out;
        out << "height is " << h << "; a sequence the random tower can draw"
            << (i == 0 ? " (the first always can)" : "") << " must add height";
        c.problem(sequencePlace(i, s.title), out.str());
    }
}

// nlohmann's message with its exception prefix ("[json.exception.parse_error.101] ") left off.
std::string syntaxMessage(const std::exception& e) {
    std::string m = e.what();
    // The cut is made at the first "] ", so later brackets in the message survive; a message
    // without one is kept whole.
    size_t end = m.find("] ");
    return end == std::string::npos ? m : m.substr(end + 2);
}

} // namespace

LevelPackReading readLevelPack(std::string_view json, std::string_view fileName) {
    LevelPackReading out;
    // The checker writes straight into out.problems, so the early returns below already carry what
    // was found.
    PackChecker c(fileName, out.problems);
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) { // a syntax error, or a number no double holds (1e999)
        c.problem("", "not JSON: " + syntaxMessage(e));
        return out;
    }
    if (!c.object(root, "", {"sequenceList", "levels"})) return out;
    LevelPack pack;
    // A sequence that failed its checks is still added, which keeps positions equal to the indexes
    // in the file. Skipping it would shift the later ones and make good level references look
    // wrong.
    if (const Json* sequences = c.list(root, "sequenceList", ""))
        for (size_t i = 0; i < sequences->size(); ++i) pack.sequenceList.push_back(readSequence(c, (*sequences)[i], i));
    if (const Json* levels = c.list(root, "levels", ""))
        for (size_t i = 0; i < levels->size(); ++i)
            pack.levels.push_back(readLevel(c, (*levels)[i], i, pack.sequenceList.size()));
    // This runs even after other problems, so bad heights show up in the same pass.
    checkHeights(c, pack);
    if (out.problems.empty()) out.pack = std::move(pack);
    return out;
}

LevelPackReading readLevelPackFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LevelPackReading out;
        out.problems.push_back(path + ": cannot be read");
        return out;
    }
    std::ostringstream text;
    // An empty file leaves `text` empty, which the parser then reports as a syntax error.
    text << in.rdbuf();
    return readLevelPack(text.str(), path);
}

} // namespace bb
