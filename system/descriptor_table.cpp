#include "system/descriptor_table.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace qen {

int reserveDescriptorTable(int count)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return count;
    if (limit.rlim_cur < static_cast<rlim_t>(count)) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= static_cast<rlim_t>(count)
                              ? static_cast<rlim_t>(count)
                              : limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    const int room = limit.rlim_cur < static_cast<rlim_t>(count) ? static_cast<int>(limit.rlim_cur) : count;
    // A descriptor at the top makes the kernel grow the table to hold it;
    // the table never shrinks again.
    const int any = ::open("/", O_PATH | O_CLOEXEC);
    if (any >= 0) {
        const int top = ::fcntl(any, F_DUPFD_CLOEXEC, room - 1);
        if (top >= 0)
            ::close(top);
        ::close(any);
    }
    return room;
}

} // namespace qen
