#pragma once

// How many connections an emulator serves at once, and the most it served at
// once, for tests and benchmarks that check how many sessions run together.

#include <algorithm>
#include <atomic>

namespace appliance {

class ConnectionCount {
public:
    // Counts one connection for its lifetime.
    class Served {
    public:
        explicit Served(ConnectionCount& count) : count_(count)
        {
            int open = ++count_.open_;
            int peak = count_.peak_;
            while (open > peak && !count_.peak_.compare_exchange_weak(peak, open)) {
            }
        }
        ~Served() { --count_.open_; }
        Served(const Served&) = delete;
        Served& operator=(const Served&) = delete;

    private:
        ConnectionCount& count_;
    };

    int open() const { return open_; }
    int peak() const { return peak_; }

private:
    std::atomic<int> open_{0}, peak_{0};
};

} // namespace appliance
