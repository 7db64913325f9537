/*
 * Checks that a folder lock excludes a second taker, in the same process or another, and
 * disappears with its holder. Results carry either a lock or an error text, with a flag that
 * separates a busy folder from an unusable one.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/folder_lock.h"
#include "temp_folder.h"
#include "web_skips.h"

using namespace bb;

TEST(FolderLock, OneHolderAtATimeAndTheHoldEndsWithIt) {
    SKIP_ON_WEB("locks between processes");
    test::TempFolder dir;
    {
        FolderLock::Taken first = FolderLock::take(dir / "data");
        ASSERT_TRUE(first.lock) << first.error;
        FolderLock::Taken second = FolderLock::take(dir / "data");
        EXPECT_FALSE(second.lock);
        EXPECT_TRUE(second.heldElsewhere);
        EXPECT_NE(second.error.find("another instance"), std::string::npos) << second.error;
    }
    EXPECT_TRUE(FolderLock::take(dir / "data").lock) << "free again once the holder is gone";
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
    SKIP_ON_WEB("locks between processes");
    test::TempFolder dir;
    // The child reports through this pipe, so the parent cannot try the folder before the child
    // has it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        FolderLock::Taken held = FolderLock::take(dir.path);
        char ok = held.lock ? 'y' : 'n';
        (void)::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    EXPECT_TRUE(FolderLock::take(dir.path).heldElsewhere) << "another process holds it";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL runs no destructors, so the lock must end with the process itself; waiting for the
    // child first makes sure it is gone.
    EXPECT_TRUE(FolderLock::take(dir.path).lock);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FolderLock, AFolderThatCannotHoldTheLockSaysWhy) {
    test::TempFolder dir;
    test::writeBytes(dir.file("file"), "x");
    // A plain file cannot contain a lock file, which is an error but not a sign of another holder.
    FolderLock::Taken t = FolderLock::take(dir / "file");
    EXPECT_FALSE(t.lock);
    EXPECT_FALSE(t.heldElsewhere);
    EXPECT_NE(t.error.find("lock file"), std::string::npos) << t.error;
}
