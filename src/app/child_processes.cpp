/*
 * Runs a list of jobs as child processes and reports each one as it ends. runChildJobs starts jobs
 * until the limit is reached, then blocks until a child exits, finds its job by pid and calls
 * done, so reports come in order of ending, not of the list. Everything happens on the calling
 * thread, so a slow done also delays the next start.
 */
#include "app/child_processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

extern char** environ;

namespace bb {

namespace {

pid_t start(const ChildJob& job, const std::string& program) {
#ifdef __EMSCRIPTEN__
    (void)job, (void)program;
    return -1; // a page cannot start processes
#else
    // These pointers borrow the strings of program and job, which must live until the spawn call
    // returns; a null ends the list.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : job.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, job.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open above, so both streams share one file and one write position.
    posix_spawn_file_actions_adddup2(&io, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &io, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&io);
    return pid;
#endif
}

int exitStatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

} // namespace

std::string selfExecutable() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("beakball") : p.string();
}

void runChildJobs(const std::vector<ChildJob>& jobs, int parallel,
                  const std::function<void(size_t index, int exitStatus, double seconds)>& done,
                  const std::string& program) {
    using Clock = std::chrono::steady_clock;
    struct Running {
        size_t index;
        Clock::time_point started;
    };
    std::map<pid_t, Running> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        // At least one slot, since with none nothing would start and the outer loop would never
        // end.
        while (next < jobs.size() && int(running.size()) < std::max(parallel, 1)) {
            pid_t pid = start(jobs[next], program);
            // A job that fails to start is reported at once and takes no slot.
            if (pid < 0) done(next, -1, 0);
            else running[pid] = {next, Clock::now()};
            ++next;
        }
        if (running.empty()) continue;
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) break; // no child left to wait for
        auto it = running.find(pid);
        if (it == running.end()) continue;
        double seconds = std::chrono::duration<double>(Clock::now() - it->second.started).count();
        done(it->second.index, exitStatusOf(status), seconds);
        running.erase(it);
    }
}

} // namespace bb
