/*
 * Forks a child that gives up root if it has it, runs the work there and sends the resulting
 * string back through a pipe; a shell prefix and a copied program serve commands started
 * separately.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace qen::test {

namespace {

void writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0)
            return;
        done += static_cast<std::size_t>(wrote);
    }
}

} // namespace

std::string unprivilegedShellPrefix()
{
    if (::geteuid() != 0)
        return "";
    const std::string id = std::to_string(unprivilegedId);
    return "setpriv --reuid=" + id + " --regid=" + id + " --clear-groups ";
}

std::string runUnprivileged(const std::function<std::string()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(channel[0]);
        // Groups and gid go first: once the uid is dropped, the process may no longer change them.
        // Exit code 3 makes the parent throw, so work never runs with root's rights left.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedId) != 0 || ::setuid(unprivilegedId) != 0))
            ::_exit(3);
        writeAll(channel[1], work());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char block[4096];
    // Reading ends once no write end is open, hence the close above. Waiting for the child first
    // could block forever on a result larger than the pipe holds.
    for (;;) {
        const ssize_t got = ::read(channel[0], block, sizeof block);
        if (got <= 0)
            break;
        result.append(block, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the unprivileged part did not run");
    return result;
}

std::string reachableCopy(TempTree& tree, const std::string& program)
{
    tree.openToOthers();
    const std::string copy = tree.path(std::filesystem::path(program).filename());
    std::filesystem::copy_file(program, copy);
    // Others must be able to read and execute the copy, whatever mode the build gave the program.
    std::filesystem::permissions(copy, std::filesystem::perms(0755));
    return copy;
}

} // namespace qen::test
