#pragma once

// Benches of many appliances at once: every listening socket, pipe and
// connection is a descriptor, so the soft limit is raised to the hard one.

#include <sys/resource.h>

inline void RaiseDescriptorLimit()
{
    rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}
