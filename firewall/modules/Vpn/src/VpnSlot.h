#pragma once

// The tunnels, phase-1 proposals and phase-2 policies of an IPsec slot:
// read with their defaults from [Tunnel_n], [Tunnel_n_1_m] and
// [Tunnel_n_2_m], and written back key by key in a fixed order after the
// section's foreign lines (the keys this editor does not know).

#include "firewall/modules/Vpn/src/ZelBTree.h"

#include <string>

enum class TTunnelMethod { Psk, Pki, Manual, Noenc };
// "MANUAL", "Noenc" and "PSK" exactly; anything else is a certificate tunnel.
TTunnelMethod TunnelMethodOf(std::string_view method);

struct TVpnTunnel {
    std::string Name;
    std::string Method;
    bool MainMode = false;          // any Mode other than "MAIN" is aggressive
    std::string IdentityKey;        // "Fqdn", "User_fqdn" or "Address"; empty for none
    std::string Identity;
    std::string Cert, PeerCert;     // PrivKey is Cert + "_privkey"
    bool SendCert = true;
    bool SendCR = true;
    int LifetimeMinutes = 60;
    std::string CheckMode = "Claim";
    bool ResponderOnly = false;
    bool AdvancedMode = false;
    std::string DpdMode = "passive";
    int DpdDelay = 15, DpdRetry = 3, DpdMaxFail = 3;
    std::string Src, Peer;
    bool State = true;
};

struct TVpnProposal {
    int Dh = 1;                     // 0: none written, the tunnel page's or else the appliance's group 1
    std::string Hash, Enc;
};

struct TVpnPolicy {
    std::string Auth, Enc;
    std::string Dh;                 // empty: no perfect forward secrecy
    int LifetimeMinutes = 0;
    int Spiin = 256, Spiout = 257;
    std::string AuthKey, EncKey;
    std::string Src, Dst;
    std::string Proto;              // empty: any protocol
    std::string Keepalive = "0";
};

std::string TunnelSection(int n);
std::string ProposalSection(int n, int m);
std::string PolicySection(int n, int m);

TVpnTunnel ReadTunnel(TBTreeSections& slot, int n);
TVpnProposal ReadProposal(TBTreeSections& slot, int n, int m);
// Auth and Enc of a manual tunnel's policy read "0/0" when absent.
TVpnPolicy ReadPolicy(TBTreeSections& slot, int n, int m, TTunnelMethod method);

// The key lines of the section whose key is none the editor knows, without
// their comments.
TStringList ForeignLines(const TBTreeSections& slot, std::string_view section);

// Each erases and rebuilds its section: its foreign lines, then its keys. A
// value that the section's reader would not give back as it is (no form of a
// line keeps it) raises std::invalid_argument naming the key, before
// anything of the slot changed.
void WriteTunnel(TBTreeSections& slot, int n, const TVpnTunnel& tunnel);
void WriteProposal(TBTreeSections& slot, int n, int m, const TVpnProposal& proposal);
void WritePolicy(TBTreeSections& slot, int n, int m, TTunnelMethod method, const TVpnPolicy& policy);

class TStaticKeyConfig;

// "S" + slot + "_T" + tunnel + "_P" + policy + suffix ("_AUTH" or "_ENC"):
// the static key of a manual policy; tunnel "X" while tunnels change places.
std::string StaticKeyName(int slotNumber, const std::string& tunnel, int policy, const char* suffix);
// The policy's static keys that exist take the names of policy toPolicy of
// toTunnel, written into section as AuthKey and EncKey.
void MoveStaticKeys(TBTreeSections& slot, TStaticKeyConfig& keys, int slotNumber, const std::string& fromTunnel,
                    int fromPolicy, const std::string& toTunnel, int toPolicy, const std::string& section);
// The sections of tunnel from (a number or "X") take the name of tunnel to:
// the tunnel, its proposals and its policies as long as their sections
// exist (a member lacking a key is no gap), each policy with its static keys.
void RenameTunnelSections(TBTreeSections& slot, TStaticKeyConfig& keys, int slotNumber, const std::string& from,
                          const std::string& to);
// Erases tunnel n of count with its members (the static keys of a manual
// one too) and moves every later tunnel one number down.
void DeleteTunnelSections(TBTreeSections& slot, TStaticKeyConfig& keys, int slotNumber, int n, int count);
