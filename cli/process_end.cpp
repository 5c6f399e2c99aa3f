/*
 * Ends the process through _Exit, which runs no destructors or atexit handlers.
 */
#include "cli/process_end.h"

#include <cstdlib>

namespace qen {

void leaveNow(int status)
{
    std::_Exit(status);
}

} // namespace qen
