/*
 * Shows a save record as JSON, or edits named fields of it from the command line. Both directions
 * walk the record with `GameData::forEachField`, which hands each field to a visitor: `JsonField`
 * appends it to the output, while `FieldSetter` ignores it unless its name matches. An edit reads
 * the whole record, applies the assignments in memory and saves once at the end, so a refused
 * assignment never reaches the file. Status 1 stands for trouble with the file and 2 for trouble
 * with the words given.
 */
#include "app/commands/save_command.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/storage/json_text.h"
#include "game/records/game_data_xml.h"
#include "game/records/save_file.h"
#include "game/records/xml_number_text.h"
#include "game/rules/my_constants.h"
#include "game/rules/skins.h"

namespace bb {

namespace {

constexpr const char* kUsage =
    "usage: beakball save show FILE\n"
    "       beakball save set FILE field=value ...\n";

// JSON has no infinities or NaN; those keep the file's text, as strings.
std::string jsonFloat(float v) {
    std::string text = floatToXmlText(v);
    return std::isfinite(v) ? text : jsonQuoted(text);
}

std::string jsonColor(const Color& c) {
    return "{\"r\": " + jsonFloat(c.r) + ", \"g\": " + jsonFloat(c.g) + ", \"b\": " + jsonFloat(c.b) +
           ", \"a\": " + jsonFloat(c.a) + "}";
}

// The field's type picks the overload, so a field of a new type needs one here and one in
// `FieldSetter`.
struct JsonField {
    std::string& out;
    bool first = true;

    // The separator goes before a key rather than after a value, so no comma trails the last
    // field. Two fields a=1 and b=2 give a newline and "a": 1, then a comma, a newline and "b": 2;
    // `toJson` adds the closing brace.
    void key(const char* name) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += jsonQuoted(name) + ": ";
    }
    void operator()(const char* name, int32_t v) {
        key(name);
        out += std::to_string(v); }
    void operator()(const char* name, bool v) {
        key(name);
        out += v ? "true" : "false"; }
    // Balances can outgrow the range in which a double holds whole numbers exactly (2^53), and
    // many JSON readers use doubles, so the digits go out as a string.
    void operator()(const char* name, const mpz_class& v) {
        key(name);
        out += jsonQuoted(v.get_str()); }
    void operator()(const char* name, const std::string& v) {
        key(name);
        out += jsonQuoted(v); }
    void operator()(const char* name, const SaveDateTime& v) {
        key(name);
        out += jsonQuoted(v.toXml()); }
    void operator()(const char* name, const Vec3& v) {
        key(name);
        out += "{\"x\": " + jsonFloat(v.x) + ", \"y\": " + jsonFloat(v.y) + ", \"z\": " + jsonFloat(v.z) + "}";
    }
    // A record without a theme still prints the key, with null as its value.
    void operator()(const char* name, const std::optional<Theme>& t) {
        key(name);
        if (!t) {
            out += "null";
            return;
        }
        out += "{\"groundColor\": " + jsonColor(t->groundColor) + ", \"treeColor\": " + jsonColor(t->treeColor) +
               ", \"skyColor\": " + jsonColor(t->skyColor) + ", \"ballColor\": " + jsonColor(t->ballColor) +
               ", \"strokeColor\": " + jsonColor(t->strokeColor) + ", \"fogColor\": " + jsonColor(t->fogColor) + "}";
    }
    void operator()(const char* name, const std::vector<int32_t>& list) {
        key(name);
        out += "[";
        for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + std::to_string(list[i]);
        out += "]";
    }
};

std::string toJson(const GameData& d) {
    std::string out = "{";
    GameData::forEachField(d, JsonField{out});
    return out + "\n}\n";
}

// Keeps empty parts, so that the callers' number parsers get to see them: "1,,3" gives "1", "" and
// "3", and "1," gives "1" and "". Only an empty text gives no parts at all, which is how an empty
// value clears a list field.
std::vector<std::string> splitCommas(std::string_view text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        parts.emplace_back(text.substr(start, comma - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// Sets the one field named `name` from `value`; `error` says what was wrong, `found` whether
// such a field exists.
struct FieldSetter {
    // Both views point into the assignment being applied, so a setter must not outlive that
    // string.
    std::string_view name;
    std::string_view value;
    bool found = false;
    std::string error;

    // Each overload calls this first. It also records that the field exists, so a known field with
    // a bad value is reported as a bad value and not as an unknown field.
    bool is(const char* field) {
        if (name != field) return false;
        found = true;
        return true;
    }
    // Builds the message from the name and the refused text: level=-1 gives level: "-1" is not a
    // number from 0 up.
    void bad(std::string_view expected) {
        error = std::string(name) + ": \"" + std::string(value) + "\" is not " + std::string(expected);
    }

    void operator()(const char* field, int32_t& v) {
        if (!is(field)) return;
        // The checks all come before the assignment at the end, so a refused value leaves the
        // field as it was.
        auto parsed = parseXmlInt(value);
        if (!parsed) return bad("a 32-bit integer");
        // Values the game never holds: `--level` refuses a negative level, and a skinID names a skin.
        if (name == "level" && *parsed < 0) return bad("a number from 0 up");
        if (name == "skinID" && !findSkin(*parsed))
            return bad("a skin number from 0 to " + std::to_string(kSkinCount - 1));
        v = *parsed;
    }
    void operator()(const char* field, bool& v) {
        if (!is(field)) return;
        if (value == "true" || value == "false") v = value == "true";
        else bad("true or false");
    }
    void operator()(const char* field, mpz_class& v) {
        if (!is(field)) return;
        // `is` has already set `found`, so the user gets this reason instead of "unknown field".
        if (name == "levelCoins") {
            error = "levelCoins is not kept in the save file (it always reads back as 0)";
            return;
        }
        if (auto parsed = parseCoinText(value)) v = *parsed;
        else bad("a balance (decimal digits, never negative)");
    }
    // Text fields cannot be set at all: a matching name always ends in this error, whatever the
    // value.
    void operator()(const char* field, std::string&) {
        if (is(field)) error = "coinstring is written from coins; set coins instead";
    }
    void operator()(const char* field, SaveDateTime& v) {
        if (!is(field)) return;
        if (auto parsed = SaveDateTime::parseXml(value)) v = *parsed;
        else bad("an XML dateTime such as 2026-12-22T19:29:14+01:00");
    }
    void operator()(const char* field, Vec3& v) {
        if (!is(field)) return;
        std::vector<std::string> parts = splitCommas(value);
        std::optional<float> xyz[3];
        // The bound of 3 protects the array when more parts are given; the size test below then
        // refuses such a value. A part that fails to parse leaves its slot empty, which is refused
        // too.
        for (size_t i = 0; i < parts.size() && i < 3; ++i) xyz[i] = parseXmlFloat(parts[i]);
        if (parts.size() == 3 && xyz[0] && xyz[1] && xyz[2]) v = {*xyz[0], *xyz[1], *xyz[2]};
        else bad("three floats x,y,z");
    }
    void operator()(const char* field, std::optional<Theme>& v) {
        if (!is(field)) return;
        // "none" removes the theme, so the record then shows null.
        if (value == "none") {
            v.reset();
            return;
        }
        std::optional<int32_t> index;
        // The prefix "palette:" is 8 characters long, so "palette:4" leaves "4" to parse. Without
        // the prefix `index` stays empty and the value is refused.
        if (value.starts_with("palette:")) index = parseXmlInt(value.substr(8));
        if (index && *index >= 0 && *index < int(MyConstants::colors.size()))
            v = Theme(MyConstants::colors[size_t(*index)]);
        else bad("none or palette:N with N from 0 to 9");
    }
    void operator()(const char* field, std::vector<int32_t>& v) {
        if (!is(field)) return;
        // Collected aside and moved in only when each part has parsed, so "1,x,3" does not leave
        // half a list in the field.
        std::vector<int32_t> list;
        for (const std::string& part : splitCommas(value)) {
            auto parsed = parseXmlInt(part);
            if (!parsed) return bad("a list of 32-bit integers such as 1,2,3 (empty for none)");
            list.push_back(*parsed);
        }
        v = std::move(list);
    }
};

// A missing and a damaged file both end with 1, with the reason on `err` and nothing on `out`, so
// a script reading the JSON never gets a partial object.
int show(const std::string& path, std::ostream& out, std::ostream& err) {
    SaveRead r = SaveFile(path).read();
    if (r.status == SaveRead::Status::Missing) {
        err << "no save file at " << path << "; the game would start from a fresh record\n";
        return 1;
    }
    if (r.status == SaveRead::Status::Damaged) {
        err << "cannot read " << path << ": " << r.error << "\nthe game would start from a fresh record\n";
        return 1;
    }
    out << toJson(r.data);
    return 0;
}

// Applies every assignment to `record`; on the first bad one says why and returns false.
bool applyAssignments(GameData& record, const std::vector<std::string>& assignments, std::ostream& err) {
    // Assignments apply from left to right, so the last one wins when a field is named twice.
    // After a failure the earlier ones remain in `record`; the caller must then drop it unsaved.
    for (const std::string& assignment : assignments) {
        // Splits at the first '=', so a value may itself contain one: a=b=c names field a with the
        // value b=c.
        size_t eq = assignment.find('=');
        if (eq == std::string::npos) {
            err << "\"" << assignment << "\" is not field=value\n";
            return false;
        }
        FieldSetter setter{std::string_view(assignment).substr(0, eq), std::string_view(assignment).substr(eq + 1)};
        // The walk visits the whole record; `found` and `error` are read from the setter
        // afterwards.
        GameData::forEachField(record, setter);
        if (!setter.found) {
            err << "unknown field \"" << setter.name << "\"\n";
            return false;
        }
        if (!setter.error.empty()) {
            err << setter.error << "\n";
            return false;
        }
    }
    return true;
}

// Only a damaged file is refused here. A missing one goes on with the record that `read` returned,
// so setting a field can create the file.
int set(const std::string& path, const std::vector<std::string>& assignments, std::ostream& err) {
    SaveFile file(path);
    SaveRead r = file.read();
    if (r.status == SaveRead::Status::Damaged) {
        err << "cannot read " << path << ": " << r.error << "\nleft unchanged\n";
        return 1;
    }
    // Must come before the save: returning here is what keeps the file untouched when any
    // assignment is bad.
    if (!applyAssignments(r.data, assignments, err)) {
        err << path << " left unchanged\n";
        return 2;
    }
    if (!file.save(r.data)) {
        err << "could not write " << path << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // "show" takes exactly one file, and "set" needs a file and at least one assignment. Any other
    // shape, including no words, falls through to the usage text.
    if (args.size() == 2 && args[0] == "show") return show(args[1], out, err);
    if (args.size() >= 3 && args[0] == "set") return set(args[1], {args.begin() + 2, args.end()}, err);
    err << kUsage;
    return 2;
}

int runSaveCommand(const std::vector<std::string>& args) { return runSaveCommand(args, std::cout, std::cerr); }

} // namespace bb
