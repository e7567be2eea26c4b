#pragma once

// The pictures of the interfaces (kind, enabled, protected, a dial-up's
// status) and the choice of an interface's picture.

#include <QPixmap>

#include <cstdint>
#include <memory>

class QColor;
class TFirewallSession;
class TImageList;
class TInterface;
class TNetworkConfig;

// One interface picture of both network windows: the kind's letter on a
// rounded tile of its colour, a yellow dot for a protected interface.
QPixmap InterfaceTile(char letter, const QColor& colour, bool shield, int size);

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
