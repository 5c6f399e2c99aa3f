#include "system/descriptor_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qen {

int reserveDescriptorTable(int count)
{
    rlimit limit{};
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

int descriptorsOpen()
{
    // /proc lists them in one pass; its own descriptor is among them.
    if (DIR* listed = ::opendir("/proc/self/fd")) {
        int count = 0;
        while (const dirent* entry = ::readdir(listed))
            count += entry->d_name[0] != '.';
        ::closedir(listed);
        return count > 0 ? count - 1 : 0;
    }
    // Without /proc (or without a descriptor free to read it), each is
    // asked; far above what a search keeps open none counts.
    rlimit limit{};
    const rlim_t highest = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 1024;
    int count = 0;
    for (int fd = 0; fd < static_cast<int>(std::min<rlim_t>(highest, 65536)); ++fd)
        count += ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
    return count;
}

} // namespace qen
