/*
 * Turns a GameData into XML text and back. Both directions walk the record with
 * GameData::forEachField, which hands every field to a visitor: FieldWriter emits it in visiting
 * order through XmlWriter, while FieldReader looks its element up by name, so the order in the
 * file does not matter. Reading starts from a fresh record, which supplies the values of absent
 * optional elements, and collects the first failure in a string that gameDataFromXml checks after
 * the walk. The balance travels as text in `coinstring` and becomes a number only once the walk
 * has succeeded.
 */
#include "game/records/game_data_xml.h"

#include <pugixml.hpp>

#include "game/records/xml_number_text.h"

namespace bb {

namespace {

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr const char* kRootOpen = "<GameData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";

// Index i here must name the same colour as index i in themeColor: the writer and the reader pair
// the two by position.
constexpr const char* kColorNames[] = {"groundColor", "treeColor", "skyColor", "ballColor", "strokeColor", "fogColor"};

Color* themeColor(Theme& t, int i) {
    Color* colors[] = {&t.groundColor, &t.treeColor, &t.skyColor, &t.ballColor, &t.strokeColor, &t.fogColor};
    return colors[i];
}
// The cast lets both forms share one table; the result is const again, so callers cannot change
// the theme through it.
const Color* themeColor(const Theme& t, int i) { return themeColor(const_cast<Theme&>(t), i); }

// Looks at each source character once, so an ampersand that is already in the text is escaped as
// well and reads back unchanged.
std::string escapeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

class XmlWriter {
public:
    std::string out;

    // The line break goes before the text, so the document ends without one and `out` must already
    // hold the declaration. Each depth step adds two spaces.
    void line(int depth, std::string_view text) {
        out += '\n';
        out.append(size_t(depth) * 2, ' ');
        out += text;
    }
    void leaf(int depth, std::string_view name, std::string_view text) {
        // Empty text takes the self-closing form instead of an opening and closing pair.
        if (text.empty()) return empty(depth, name);
        line(depth, "<" + std::string(name) + ">" + escapeText(text) + "</" + std::string(name) + ">");
    }
    void empty(int depth, std::string_view name) { line(depth, "<" + std::string(name) + " />"); }
    void open(int depth, std::string_view name) { line(depth, "<" + std::string(name) + ">"); }
    void close(int depth, std::string_view name) { line(depth, "</" + std::string(name) + ">"); }
};

// One overload per field type of GameData; a new field type needs an overload here and in
// FieldReader. It refers to the writer without owning it, so the writer must outlive the walk.
struct FieldWriter {
    XmlWriter& w;

    void operator()(const char* name, int32_t v) const { w.leaf(1, name, std::to_string(v)); }
    void operator()(const char* name, bool v) const { w.leaf(1, name, v ? "true" : "false"); }
    // The serializer sees no public fields in an unbounded integer, so it writes it empty.
    void operator()(const char* name, const mpz_class&) const { w.empty(1, name); }
    void operator()(const char* name, const std::string& v) const { w.leaf(1, name, v); }
    void operator()(const char* name, const SaveDateTime& v) const { w.leaf(1, name, v.toXml()); }
    void operator()(const char* name, const Vec3& v) const {
        w.open(1, name);
        w.leaf(2, "x", floatToXmlText(v.x));
        w.leaf(2, "y", floatToXmlText(v.y));
        w.leaf(2, "z", floatToXmlText(v.z));
        w.close(1, name);
    }
    void operator()(const char* name, const std::optional<Theme>& theme) const {
        // An unset theme leaves no element at all, and the reader takes that absence as unset
        // again.
        if (!theme) return;
        w.open(1, name);
        for (int i = 0; i < 6; ++i) {
            const Color& c = *themeColor(*theme, i);
            w.open(2, kColorNames[i]);
            w.leaf(3, "r", floatToXmlText(c.r));
            w.leaf(3, "g", floatToXmlText(c.g));
            w.leaf(3, "b", floatToXmlText(c.b));
            w.leaf(3, "a", floatToXmlText(c.a));
            w.close(2, kColorNames[i]);
        }
        w.close(1, name);
    }
    void operator()(const char* name, const std::vector<int32_t>& list) const {
        // An empty list still writes its element, which reads back as an empty list.
        if (list.empty()) return w.empty(1, name);
        w.open(1, name);
        for (int32_t v : list) w.leaf(2, "int", std::to_string(v));
        w.close(1, name);
    }
};

// Reads fields that are present; a value that does not parse sets `error` and stops the read.
struct FieldReader {
    pugi::xml_node root;
    std::string& error;

    // Keeps the first message only: forEachField goes on to the remaining fields after a failure,
    // and a later one must not hide the cause. Returns false so that callers can return its result
    // directly.
    bool fail(const char* name, std::string_view what) const {
        if (error.empty()) error = "element <" + std::string(name) + "> " + std::string(what);
        return false;
    }
    // A node without text gives an empty string, not null, so an empty number element reaches its
    // parser as empty text and is refused there.
    static std::string_view text(pugi::xml_node n) { return n.child_value(); }
    // The one child `name` of `parent`; a second one is damage, since which of them counts
    // would be a guess.
    pugi::xml_node child(pugi::xml_node parent, const char* name) const {
        pugi::xml_node n = parent.child(name);
        if (n && n.next_sibling(name)) {
            fail(name, "appears more than once");
            // To the caller this null node looks like an absent element; the failure is carried by
            // `error` alone.
            return {};
        }
        return n;
    }

    bool readFloat(pugi::xml_node parent, const char* name, float& out) const {
        pugi::xml_node n = child(parent, name);
        // An absent component keeps its starting value and counts as success. After a duplicate,
        // child() has set `error`, so the same line gives false.
        if (!n) return error.empty();
        auto v = parseXmlFloat(text(n));
        if (!v) return fail(name, "is not a float: \"" + std::string(text(n)) + "\"");
        out = *v;
        return true;
    }
    bool readColor(pugi::xml_node n, Color& out) const {
        out = Color::clear(); // a colour element starts from all zeros, as the engine's colour type does
        return readFloat(n, "r", out.r) && readFloat(n, "g", out.g) && readFloat(n, "b", out.b) &&
               readFloat(n, "a", out.a);
    }

    void operator()(const char* name, int32_t& out) const {
        if (pugi::xml_node n = child(root, name)) {
            auto v = parseXmlInt(text(n));
            if (!v) fail(name, "is not a 32-bit integer: \"" + std::string(text(n)) + "\"");
            else out = *v;
        }
    }
    void operator()(const char* name, bool& out) const {
        if (pugi::xml_node n = child(root, name)) {
            auto v = parseXmlBool(text(n));
            if (!v) fail(name, "is not a boolean: \"" + std::string(text(n)) + "\"");
            else out = *v;
        }
    }
    // Content ignored: the balance is in coinstring.
    void operator()(const char* name, mpz_class&) const { child(root, name); }
    void operator()(const char* name, std::string& out) const {
        // This element is required, since there is no balance to restore without it. For a
        // duplicate, child() has already recorded its message, and fail() does not replace it.
        if (pugi::xml_node n = child(root, name)) out = text(n);
        else fail(name, "is missing");
    }
    void operator()(const char* name, SaveDateTime& out) const {
        if (pugi::xml_node n = child(root, name)) {
            auto v = SaveDateTime::parseXml(text(n));
            if (!v) fail(name, "is not a dateTime: \"" + std::string(text(n)) + "\"");
            else out = *v;
        }
    }
    void operator()(const char* name, Vec3& out) const {
        if (pugi::xml_node n = child(root, name)) {
            out = Vec3{};
            (void)(readFloat(n, "x", out.x) && readFloat(n, "y", out.y) && readFloat(n, "z", out.z));
        }
    }
    void operator()(const char* name, std::optional<Theme>& out) const {
        pugi::xml_node n = child(root, name);
        // A nil element means a null value in XML Schema, so it leaves the theme unset, as an
        // absent element does.
        if (!n || n.attribute("xsi:nil").as_bool()) return;
        // A colour that is left out keeps its default, such as the white stroke, while a colour
        // that is present but lacks a component has 0 there. `out` is set only after all six have
        // been read, so a bad colour leaves no half-read theme.
        Theme theme;
        for (int i = 0; i < 6; ++i)
            if (pugi::xml_node c = child(n, kColorNames[i]); c && !readColor(c, *themeColor(theme, i))) return;
        out = theme;
    }
    void operator()(const char* name, std::vector<int32_t>& out) const {
        pugi::xml_node n = child(root, name);
        if (!n) return;
        out.clear();
        // Repeated elements are the list itself, so the duplicate check of child() is not used on
        // them; their order is kept and children with other names are skipped.
        for (pugi::xml_node item : n.children("int")) {
            auto v = parseXmlInt(text(item));
            if (!v) return (void)fail(name, "holds an <int> that is not a 32-bit integer");
            out.push_back(*v);
        }
    }
};

} // namespace

std::string gameDataToXml(const GameData& record) {
    XmlWriter w;
    w.out = kXmlDeclaration;
    w.line(0, kRootOpen);
    GameData::forEachField(record, FieldWriter{w});
    w.line(0, "</GameData>");
    return w.out;
}

// The digits are checked first because mpz_class throws on text that is not a number. The check
// also refuses signs and surrounding spaces, but accepts leading zeros: "007" gives 7.
std::optional<mpz_class> parseCoinText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return mpz_class(std::string(text), 10);
}

GameDataXmlRead gameDataFromXml(std::string_view xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return {std::nullopt, std::string("not well-formed XML: ") + parsed.description()};
    pugi::xml_node root = doc.document_element();
    // The second test looks at the first character of the default namespace: any non-empty one
    // makes this a different element. The xsi and xsd declarations are separate attributes and do
    // not count.
    if (std::string_view(root.name()) != "GameData" || *root.attribute("xmlns").value())
        return {std::nullopt, "the root element is not <GameData>"};
    // document_element() gives just the first top-level element, so the nodes after it are
    // searched for another; a trailing comment is allowed.
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return {std::nullopt, "there is more than one root element"};

    GameData record = GameData::fresh();
    std::string error;
    GameData::forEachField(record, FieldReader{root, error});
    if (!error.empty()) return {std::nullopt, error};

    auto coins = parseCoinText(record.coinstring);
    if (!coins) return {std::nullopt, "coinstring is not a balance (decimal digits, never negative): \"" + record.coinstring + "\""};
    record.coins = *coins;
    // Puts the digits in their plain form, so "007" becomes "7".
    record.coinstring = record.coins.get_str();
    record.levelCoins = 0;
    return {std::move(record), {}};
}

} // namespace bb
