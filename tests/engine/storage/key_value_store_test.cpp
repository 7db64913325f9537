/*
 * Drives the store through its file: one instance changes values and saves them by flush or
 * destruction, then a second instance on the same path shows what really reached the disk. Further
 * tests cover files that cannot be parsed and saves that fail. In both cases earlier data must
 * survive, as a copy set aside or as the untouched file.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/storage/atomic_file.h"
#include "engine/storage/key_value_store.h"
#include "disk_full.h"
#include "log_capture.h"
#include "temp_folder.h"
#include "web_skips.h"

using namespace bb;

namespace {

struct KeyValueStoreTest : ::testing::Test {
    test::TempFolder dir;
    std::filesystem::path file = dir / "prefs.txt";
};

} // namespace

// Keys and values share the file with its tabs, line breaks and backslash escapes, so strings
// containing those must come back unchanged.
TEST_F(KeyValueStoreTest, AnyStringAndIntRoundTripsThroughTheFile) {
    const std::vector<std::string> tricky = {
        "", "plain", "tab\there", "line\nbreak", "cr\rlf\r\n", "back\\slash", "\\x41 looks escaped",
        std::string("nul\0byte", 8), "trailing space ", "\t", "\xE4\xBD\xA0\xE5\xA5\xBD", "\x7F\x01\x1F",
    };
    {
        KeyValueStore store(file);
        for (size_t i = 0; i < tricky.size(); ++i) {
            // Uses the list as a ring, so that each string serves once as a key and once as a
            // value.
            store.setString(tricky[i], tricky[(i + 1) % tricky.size()]);
            // The prefix keeps these keys apart from the string keys, as a key holds one type at a
            // time. The values run from -5 to 6, so the default of 99 below cannot pass for one.
            store.setInt("int " + tricky[i], static_cast<int>(i) - 5);
        }
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
    } // flushed on destruction
    KeyValueStore reread(file);
    for (size_t i = 0; i < tricky.size(); ++i) {
        EXPECT_EQ(reread.getString(tricky[i], "missing"), tricky[(i + 1) % tricky.size()]) << i;
        EXPECT_EQ(reread.getInt("int " + tricky[i], 99), static_cast<int>(i) - 5) << i;
    }
    EXPECT_EQ(reread.getInt("min"), INT_MIN);
    EXPECT_EQ(reread.getInt("max"), INT_MAX);
    // Loading fills the store without counting as a change.
    EXPECT_FALSE(reread.hasUnsavedChanges());
}

TEST_F(KeyValueStoreTest, DefaultsAndTypesFollowWhatTheKeyHolds) {
    KeyValueStore store(file);
    EXPECT_EQ(store.getInt("none", 7), 7);
    EXPECT_EQ(store.getString("none", "dflt"), "dflt");
    store.setString("skins", "0,3,4");
    EXPECT_EQ(store.getInt("skins", -1), -1) << "a string is not read as an int";
    store.setInt("skins", 12);
    EXPECT_EQ(store.getInt("skins"), 12);
    EXPECT_EQ(store.getString("skins", "x"), "x") << "setting an int replaced the string";
}

TEST_F(KeyValueStoreTest, DeletesAreSavedToo) {
    {
        KeyValueStore store(file);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setString("c", "3");
        // Puts all three keys in the file first, so the later delete has to reach the disk to be
        // seen by the next store.
        ASSERT_TRUE(store.flush());
        store.deleteKey("a");
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_TRUE(store.hasKey("b"));
    }
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getInt("b"), 2);
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("b") || store.hasKey("c"));
    }
    KeyValueStore store(file);
    EXPECT_FALSE(store.hasKey("b") || store.hasKey("c"));
}

TEST_F(KeyValueStoreTest, NothingIsWrittenUntilSomethingChanges) {
    {
        KeyValueStore store(file);
        // Removing what is not there must not mark the store as changed, or its destructor would
        // create the file.
        store.deleteKey("absent");
        store.deleteAll();
        EXPECT_FALSE(store.hasUnsavedChanges());
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    KeyValueStore store(file);
    store.setInt("n", 0);
    ASSERT_TRUE(store.flush());
    store.setInt("n", 0);
    EXPECT_FALSE(store.hasUnsavedChanges()) << "setting the same value changes nothing";
}

TEST_F(KeyValueStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // One bad line rejects the whole file: in the duplicate-key sample the first line is valid,
    // yet "k" must not be loaded.
    const std::vector<std::string> damaged = {
        "",
        "beakball-kv 1",                        // cut before its line break
        "beakball-kv 2\n",                      // a format this code does not know
        "beakball-kv 1\ni\tcoins\t12",          // last line cut short
        "beakball-kv 1\ni\tcoins\t12x\n",       // not a number
        "beakball-kv 1\ni\tcoins\t99999999999\n", // beyond int
        "beakball-kv 1\nf\tcoins\t1.5\n",       // unknown type
        "beakball-kv 1\ns\tname\tbad\\q\n",     // unknown escape
        "beakball-kv 1\ns\tname\tcut\\x4\n",    // escape cut short
        "beakball-kv 1\ns\tname\n",             // missing value
        "beakball-kv 1\ns\ta\tb\tc\n",          // a raw tab in a value
        "beakball-kv 1\ni\tk\t1\ni\tk\t2\n",    // the same key twice
        "\x89PNG\r\n\x1a\n",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(writeFileAtomically(file, bytes));
        // Drops the copy from the previous round, which could otherwise stand in for one that was
        // not made.
        std::filesystem::remove(dir / "prefs.txt.damaged");
        test::LogCapture log;
        {
            KeyValueStore store(file);
            EXPECT_FALSE(store.hasKey("coins") || store.hasKey("name") || store.hasKey("k"));
            EXPECT_TRUE(log.contains("is damaged"));
            EXPECT_EQ(readWholeFile(dir / "prefs.txt.damaged"), bytes);
            // The change makes the destructor write a new, valid file at the original path while
            // the damaged copy stays beside it.
            store.setInt("fresh", 1);
        }
        EXPECT_EQ(KeyValueStore(file).getInt("fresh"), 1);
        EXPECT_EQ(readWholeFile(dir / "prefs.txt.damaged"), bytes) << "saving again keeps the damaged copy";
    }
}

TEST_F(KeyValueStoreTest, FailedFlushKeepsChangesForTheNextTry) {
    SKIP_ON_WEB("file-size limit");
    KeyValueStore store(file);
    store.setInt("level", 3);
    ASSERT_TRUE(store.flush());
    store.setInt("level", 4);
    {
        // The limit lasts only for this block, so the retry further down can succeed.
        test::DiskFull full;
        test::LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.contains("could not save"));
    }
    // A failed flush must leave the changes marked as unsaved, or the retry would have nothing to
    // write and level 4 would be lost.
    EXPECT_TRUE(store.hasUnsavedChanges());
    // The temporary store reads the disk, not the memory of the first store, and writes nothing as
    // it changes nothing.
    EXPECT_EQ(KeyValueStore(file).getInt("level"), 3) << "the old file is intact";
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(file).getInt("level"), 4);
}
