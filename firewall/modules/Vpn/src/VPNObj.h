#pragma once

// The texts of IPsec slots: the algorithm list, the tunnels a slot lists and
// the small helpers the tunnel editor applies to slot texts.

#include "firewall/modules/Vpn/src/ZelBTree.h"
#include "firewall/modules/src/OCmdDomain.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One algorithm of the list: its identifier, name, the phases it may be
// offered in, and the key lengths it allows (min, min+step, ... up to max;
// only min with a step of 0).
struct T_VPN_ALGO {
    int Id = 0;
    std::string Name;
    bool Phase1 = false;
    bool Phase2 = false;
    int MinStrength = 0;
    int MaxStrength = 0;
    int Step = 0;
    std::string Comment;
};

struct TVpnAlgorithms {
    std::vector<T_VPN_ALGO> Hash;
    std::vector<T_VPN_ALGO> Encryption;
};

// The [Hash] and [Encryption] sections of "CONFIG DOWNLOAD algorithm". With
// command version 1 the id is the number before "="; later versions take a
// line only when that number equals its position among the section's
// non-empty lines (comments removed), counted from 0. A line that is not of
// the form id=name,phase1,phase2[,strength] is skipped.
TVpnAlgorithms ParseAlgorithmList(const TStringList& text, int commandVersion);
bool KeySizeAllowed(const T_VPN_ALGO& algorithm, int value);
// A decimal number, blanks around it allowed; none for any other text.
std::optional<int> WholeNumber(std::string_view text);

// The entries of [Global] "Tunnels" (blanks around items ignored, empty
// items dropped).
std::vector<std::string> SlotTunnels(TBTreeSections& slot);
// The number after "[Tunnel_" of the first line beginning so; -1 when none
// (or without lines).
int FirstTunnelNumber(const TStringList* lines);
// A store holding the key lines of "Tunnel_<n>", then of each
// "Tunnel_<n>_1_<k>" and "Tunnel_<n>_2_<k>" for k = 1, 2, ... while such a
// section has key lines.
std::unique_ptr<TBTreeSections> CopyTunnel(int n, TBTreeSections& slot);

// The names the tunnel wizard offers for the templates of a template file:
// for t = 1 .. the entries of its [Global] "Tunnels", the Name of
// [Tunnel_t], or the list entry itself when it has none.
std::vector<std::string> TunnelTemplateNames(TBTreeSections& templates);

// The appliance's read-only IPsec texts (errors shown).
class TVpnFilesCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // "CONFIG DOWNLOAD algorithm", read as the session's command version asks.
    bool LoadAlgorithms(TVpnAlgorithms& algorithms);
    // "CONFIG DOWNLOAD vpntunnel" into templates.
    bool LoadTunnelTemplates(TBTreeSections& templates);
};
