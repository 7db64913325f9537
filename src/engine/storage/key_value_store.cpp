/*
 * Keeps ints and strings in a sorted map and, on disk, as a header line followed by one line per
 * entry: type, key and value. The constructor loads the file; the setters and deletes change only
 * the map and raise dirty_, and flush then rewrites the whole file. unescape reverses escape, so
 * keys and values may hold any bytes. A file with one bad line is rejected as a whole.
 */
#include "engine/storage/key_value_store.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"

namespace bb {

namespace {

// Compared exactly on load, so changing this text makes existing files count as damaged.
constexpr std::string_view kHeader = "beakball-kv 1";
constexpr std::string_view kHex = "0123456789abcdef";

// Control bytes (tab and newline among them) become \xHH and the backslash \\, so a line holds
// exactly three tab-separated fields whatever the key and value contain.
std::string escape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char ch : raw) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            // High half first: a line break, 0x0A, has halves 0 and 10 and becomes \x0a. c is
            // unsigned, so both indexes stay within 0 to 15.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Knows lower case only, as escape writes it; 'A' gives -1.
int hexDigit(char c) {
    auto pos = kHex.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Gives nothing when a backslash starts neither a double backslash nor \x with two hex digits,
// including when the text ends too early.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i += 1;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
                   hexDigit(text[i + 3]) >= 0) {
            // For \x0a this is 0 * 16 + 10 = 10, a line break. The index skips three characters
            // here and the loop's own step takes the fourth.
            out += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Returns at least one part, even for empty text, so the caller may read the first without a
// check. A trailing separator yields an empty last part, which is how an empty string value still
// counts as a third field. The parts are views and are valid only as long as the text.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t pos; (pos = text.find(sep, start)) != std::string_view::npos; start = pos + 1)
        parts.push_back(text.substr(start, pos - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be a number in range: "12x" stops early and 2147483648 overflows an int
    // of 32 bits, so both are refused.
    if (err != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

KeyValueStore::~KeyValueStore() { flush(); }

void KeyValueStore::load() {
    std::optional<std::string> content = readWholeFile(file_);
    if (!content) return;

    // Returns a reason when the text is not a store this code wrote.
    auto parse = [&](std::string_view text) -> std::string {
        // flush ends each line with a break, so a missing one shows that the text was cut short.
        if (text.empty() || text.back() != '\n') return "it does not end with a line break";
        // The last break is dropped first; otherwise split would add an empty line that fails the
        // three-field test.
        std::vector<std::string_view> lines = split(text.substr(0, text.size() - 1), '\n');
        if (lines[0] != kHeader) return "unknown header";
        for (size_t n = 1; n < lines.size(); ++n) {
            // n counts from the header at 0, while the message counts lines from 1.
            const std::string where = "line " + std::to_string(n + 1) + ": ";
            std::vector<std::string_view> fields = split(lines[n], '\t');
            if (fields.size() != 3) return where + "expected three fields";
            std::optional<std::string> key = unescape(fields[1]);
            if (!key) return where + "bad escape in the key";
            // Tested after unescaping, so two spellings of the same key count as a repeat.
            if (entries_.contains(*key)) return where + "repeated key";
            if (fields[0] == "i") {
                std::optional<int> value = parseInt(fields[2]);
                if (!value) return where + "bad int";
                entries_.emplace(std::move(*key), *value);
            } else if (fields[0] == "s") {
                std::optional<std::string> value = unescape(fields[2]);
                if (!value) return where + "bad escape in the value";
                entries_.emplace(std::move(*key), std::move(*value));
            } else {
                return where + "unknown type";
            }
        }
        return {};
    };

    std::string problem = parse(*content);
    if (problem.empty()) return;
    // Entries ahead of the bad line are already in the map; without this the store would start
    // half loaded.
    entries_.clear();
    std::filesystem::path kept = file_;
    kept += ".damaged";
    std::error_code ec;
    // Moves the damaged file out of the way, so the next flush does not overwrite it. An earlier
    // ".damaged" file is replaced.
    std::filesystem::rename(file_, kept, ec);
    logWarning("key-value store " + file_.string() + " is damaged (" + problem + "); " +
               (ec ? "could not keep it as " + kept.string() + " (" + ec.message() + ")"
                   : "kept as " + kept.string()) +
               "; starting empty");
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

// Raises dirty_ only for a real change, so setting the same value again causes no write. The
// comparison includes the type: the int 1 and the string "1" differ.
void KeyValueStore::set(std::string_view key, Value value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

void KeyValueStore::setInt(std::string_view key, int value) { set(key, value); }

void KeyValueStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool KeyValueStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void KeyValueStore::deleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void KeyValueStore::deleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool KeyValueStore::flush() {
    if (!dirty_) return true;
    std::string text(kHeader);
    text += '\n';
    // The map is ordered by key, so equal contents give the same text whatever the order of the
    // calls.
    for (const auto& [key, value] : entries_) {
        if (const int* i = std::get_if<int>(&value))
            text += "i\t" + escape(key) + '\t' + std::to_string(*i) + '\n';
        else
            text += "s\t" + escape(key) + '\t' + escape(std::get<std::string>(value)) + '\n';
    }
    // On failure dirty_ stays set, which is what makes the next flush write again.
    if (!writeFileAtomically(file_, text)) return false;
    dirty_ = false;
    return true;
}

} // namespace bb
