#pragma once
// Runs a piece of a test without the rights of the superuser, so that file
// permissions deny it something even when the tests run as root. Run by an
// ordinary user, the tests have no such rights to drop: the piece runs as that
// user, who owns what the test made.

#include "tests/support/temp_tree.h"

#include <sys/types.h>

#include <functional>
#include <string>

namespace qen::test {

// The uid and gid work runs under when the tests run as root.
inline constexpr unsigned unprivilegedId = 65534;

// Modes with the same bits for owner, group and others, so that they deny the
// same to the test's own user and, under root, to unprivilegedId.
inline constexpr mode_t listableNotEnterable = 0444;
inline constexpr mode_t enterableNotListable = 0111;

// A shell command's start that runs the rest of it without the superuser's
// rights: as unprivilegedId when the tests run as root, else empty.
std::string unprivilegedShellPrefix();

// Runs work in a child process under unprivilegedId (when this process is
// root; else under the test's own user) and returns what work returned.
// work must not touch Qt. What it needs to reach must be open to others
// (TempTree::openToOthers).
std::string runUnprivileged(const std::function<std::string()>& work);

// A copy of the built program at the root of tree, which it opens to others:
// the build may lie where no other user may go (a home of mode 0700).
// Returns the copy's path.
std::string reachableCopy(TempTree& tree, const std::string& program);

} // namespace qen::test
