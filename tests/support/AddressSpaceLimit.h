// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Lets this process take at most nExtra more bytes of address space while the
// object lives, so a test can make a large allocation fail like a machine
// whose memory is used up (operator new throws std::bad_alloc).
#pragma once

#include <fstream>
#include <string>
#include <sys/resource.h>

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t nExtra)
    {
        getrlimit(RLIMIT_AS, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = UsedBytes() + nExtra;
        m_bSet = UsedBytes() > 0 && setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_old); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    // The address space the process holds now (VmSize), in bytes; 0 when unknown.
    static rlim_t UsedBytes()
    {
        std::ifstream status("/proc/self/status");
        std::string key;
        while (status >> key) {
            if (key == "VmSize:") {
                rlim_t nKiB = 0;
                status >> nKiB;
                return nKiB * 1024;
            }
            status.ignore(4096, '\n');
        }
        return 0;
    }

    rlimit m_old {};
    bool m_bSet = false;
};
