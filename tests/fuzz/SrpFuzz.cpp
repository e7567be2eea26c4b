// SRP values from the peer: a group, salt, server exponent B and server
// proof as the appliance sends them (lines "n", "g", "s", "B", "M2" of the
// input; an empty or missing line takes the built-in group's value). A group
// taken gives an exponent, B = N never gives a key, and a made-up server
// proof never verifies.

#include "tests/fuzz/FuzzTarget.h"

#include "securechannel/srp.h"
#include "securechannel/srpmath.h"

#include <memory>
#include <vector>

namespace {

using securechannel::srp::Bytes;
using securechannel::srp::builtinG;
using securechannel::srp::builtinN;

std::string NumberText(const Bytes& number)
{
    std::vector<char> text(number.size() * 2 + 8);
    return srp_num_to_text(number.data(), number.size(), text.data(), text.size()) > 0 ? std::string(text.data())
                                                                                          : std::string();
}

struct TClientFree {
    void operator()(srp_client_t* client) const { srp_client_free(client); }
};

} // namespace

TAVRIK_FUZZ_TARGET(srp)
{
    std::vector<std::string> fields(5);
    const std::string input = FuzzText(data, size);
    size_t at = 0;
    for (std::string& field : fields) {
        if (at > input.size())
            break;
        const size_t end = std::min(input.find('\n', at), input.size());
        field = input.substr(at, end - at);
        at = end + 1;
    }
    const std::string n = fields[0].empty() ? NumberText(builtinN()) : fields[0];
    const std::string g = fields[1].empty() ? NumberText(builtinG()) : fields[1];
    const std::string s = fields[2].empty() ? std::string("c2FsdA") : fields[2];
    // A client of the group up to the server exponent; null when the group
    // is refused.
    const auto newClient = [&] {
        std::unique_ptr<srp_client_t, TClientFree> client(srp_client_init("admin", n.c_str(), g.c_str(), s.c_str()));
        if (!client)
            return client;
        char exponent[1024];
        size_t length = sizeof exponent;
        FUZZ_CHECK(srp_client_get_exp(client.get(), exponent, &length) == SRP_OK, "no exponent for a group taken");
        FUZZ_CHECK(
            srp_client_set_password(client.get(), "secret", "PURE_SRP", "") == SRP_OK, "the password is refused");
        return client;
    };
    auto client = newClient();
    if (!client)
        return;
    // B = N (0 modulo N) would fix the key whatever the password.
    FUZZ_CHECK(srp_client_set_exp(client.get(), n.c_str()) != SRP_OK, "B = N gives a key");
    client = newClient();
    if (fields[3].empty() || srp_client_set_exp(client.get(), fields[3].c_str()) != SRP_OK)
        return;
    unsigned char* key = srp_client_get_key(client.get());
    FUZZ_CHECK(key != nullptr, "a B taken gives no key");
    std::free(key);
    char proof[1024];
    size_t length = sizeof proof;
    FUZZ_CHECK(srp_client_reply(client.get(), proof, &length) == SRP_OK, "no proof after a key");
    FUZZ_CHECK(srp_client_verify(client.get(), fields[4].c_str()) != SRP_OK, "a made-up server proof verifies");
}
