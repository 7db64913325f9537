#pragma once
// Small persistent settings: named ints and strings in one text file (format in docs/file-formats.md).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bb {

class KeyValueStore {
public:
    /// Opens the store kept in `file` and reads it. A missing file gives an empty store; a damaged
    /// one is logged, renamed to "<file>.damaged" and the store starts empty.
    explicit KeyValueStore(std::filesystem::path file);
    /// Flushes unsaved changes.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The int under `key`, or `defaultValue` when there is none or it holds a string.
    int getInt(std::string_view key, int defaultValue = 0) const;
    /// Sets `key` to an int, replacing whatever it held.
    void setInt(std::string_view key, int value);
    /// The string under `key`, or `defaultValue` when there is none or it holds an int.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Sets `key` to a string (any bytes), replacing whatever it held.
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Writes the changes made since the last successful flush (atomically). Returns false when
    /// the write failed (logged); the changes are kept and the next flush tries again.
    bool flush();
    /// True when there are changes not yet on disk.
    bool hasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, std::string>;
    void load();
    void set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool dirty_ = false;
};

} // namespace bb
