#pragma once

#include "commonlib/ZelFile.h"

#include <future>
#include <string>
#include <thread>

namespace testsupport {

// Another save of a file under way meanwhile: the file's save lock held by a
// thread of its own (a thread that holds it already would take it again).
class HeldSaveLock {
public:
    explicit HeldSaveLock(const TPath& fileName)
        : thread_([this, fileName] {
            const TFileSaveLock lock(fileName);
            locked_.set_value(lock.IsLocked());
            release_.get_future().wait();
        })
    {
    }
    ~HeldSaveLock()
    {
        release_.set_value();
        thread_.join();
    }
    HeldSaveLock(const HeldSaveLock&) = delete;
    HeldSaveLock& operator=(const HeldSaveLock&) = delete;

    // Whether the thread took the lock; waits until it tried. Once only.
    bool Locked() { return locked_.get_future().get(); }

private:
    std::promise<bool> locked_;
    std::promise<void> release_;
    std::thread thread_;
};

} // namespace testsupport
