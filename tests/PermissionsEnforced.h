#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

// While it lives, file permissions bind the calling thread even when it runs as the superuser, so
// a folder made read-only cannot be written whoever runs the test. The capabilities that override
// permission checks on files are taken out of the thread's effective set and put back when it goes;
// for a user without them nothing changes.
class PermissionsEnforced {
public:
    PermissionsEnforced() {
        if (syscall(SYS_capget, &header_, saved_) != 0) throw std::runtime_error("cannot read the capabilities");
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (syscall(SYS_capset, &header_, reduced) != 0) throw std::runtime_error("cannot drop the capabilities");
    }
    ~PermissionsEnforced() { syscall(SYS_capset, &header_, saved_); }

    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};
