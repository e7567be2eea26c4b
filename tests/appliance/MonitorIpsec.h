#pragma once

// The IPsec state of an emulated appliance:
// - "monitor getsa": its security associations, one per line with every
//   key; tunnels of two MATURE SAs, single LARVAL, MATURE and DYING SAs,
//   SPIs above 2^31 and byte counts beyond 32 bits;
// - "monitor getspd": its policies (both directions, unique levels with
//   the reqids of the SAs, a plain "require" and a bypass policy);
// - "monitor flush sa <spi>" (the spi as an unsigned decimal) and
//   "monitor flush sa all": the SA, or every SA, is gone from the next
//   "monitor getsa"; an spi that is no number is refused.
// generate(n) replaces them by n tunnels of two MATURE SAs and one policy
// each (the SAs of tunnel i have reqid i + 1), for the benchmarks.

#include "tests/appliance/Answer.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace appliance {

struct IpsecSa {
    std::string src, srcname, dst, dstname;
    uint32_t spi = 0;
    uint32_t peerspi = 0;   // 0: not sent
    int reqid = 0;
    std::string enc, auth, state;
    int lifetime = 0;
    uint64_t bytes = 0;
    int maxlifetime = 0;
    uint64_t maxbytes = 0;

    std::string line() const;
};

class MonitorIpsec {
public:
    MonitorIpsec();

    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command);

    std::vector<IpsecSa> sas() const;
    std::vector<std::string> policyLines() const;
    void generate(int tunnels);
    // The lines of "monitor getsa" and "monitor getspd" of n generated tunnels.
    static std::vector<std::string> generatedSaLines(int tunnels);
    static std::vector<std::string> generatedPolicyLines(int tunnels);

private:
    AnswerLines flush(const std::string& argument);

    mutable std::mutex mutex_;
    std::vector<IpsecSa> sas_;
    std::vector<std::string> policies_;
};

} // namespace appliance
