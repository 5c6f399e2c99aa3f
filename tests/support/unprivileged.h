#pragma once
// Runs a piece of a test without the rights of the superuser, so that file
// permissions deny it something even when the tests run as root.

#include <functional>
#include <string>

namespace qen::test {

// The uid and gid work runs under when the tests run as root.
inline constexpr unsigned unprivilegedId = 65534;

// A shell command's start that runs the rest of it as unprivilegedId (the
// caller must be root).
inline std::string unprivilegedShellPrefix()
{
    const std::string id = std::to_string(unprivilegedId);
    return "setpriv --reuid=" + id + " --regid=" + id + " --clear-groups ";
}

// Runs work in a child process under unprivilegedId (when this process is
// root; else under the test's own user) and returns what work returned.
// work must not touch Qt. What it needs to reach must be open to others
// (TempTree::openToOthers).
std::string runUnprivileged(const std::function<std::string()>& work);

} // namespace qen::test
