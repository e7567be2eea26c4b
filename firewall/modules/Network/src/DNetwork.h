#pragma once

// The pictures of the interfaces (kind, enabled, protected, a dial-up's
// status) and the choice of an interface's picture.

#include <cstdint>
#include <memory>

class TFirewallSession;
class TImageList;
class TInterface;
class TNetworkConfig;

class TdmNetwork {
public:
    TdmNetwork();
    ~TdmNetwork();

    void SetSession(TFirewallSession* session) { session_ = session; }
    // The picture's index in ilMain; -1 for a kind without picture.
    int32_t GetInterfaceImageIndex(const TNetworkConfig& config, const TInterface& item) const;
    TImageList& ilMain() const { return *images_; }

private:
    TFirewallSession* session_ = nullptr;
    std::unique_ptr<TImageList> images_;
};
