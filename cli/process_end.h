#pragma once
// The end of qen-suche once its outcome is decided while the search is still
// at work: a quiet search that has its hit, a reader that has left after
// reading what it wanted. Waiting for every thread to finish what it holds
// and freeing the tree and the buffers one by one would only delay the end
// the reader waits for; the system frees all of it at once.

namespace qen {

// Ends the process with status, at once, from any thread. Standard error
// holds nothing back (it is written as it goes), and standard output has
// nothing left that a reader wants.
[[noreturn]] void leaveNow(int status);

} // namespace qen
