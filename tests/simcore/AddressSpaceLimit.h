#pragma once
// For a child process of a death test: the address space limited to what the process uses now
// plus headroom, so that thread stacks can no longer be mapped while small allocations still
// succeed.

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

inline void LimitAddressSpaceToHeadroom(size_t headroom) {
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    rlimit lim{};
    lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + headroom;
    setrlimit(RLIMIT_AS, &lim);
}
