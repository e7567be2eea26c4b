#pragma once

// The exports of the IPsec VPN module library: the slot editor's entries
// and what the slot framework asks of it.

#include <cstdint>
#include <string>

class TCertificate;
class TFirewallSession;
class QWidget;
class TStringList;

// The record Capabilities fills.
struct TSlotEditorCapabilities {
    uint8_t Length;   // of the caption
    char Text[255];
    int32_t Kind;
    int32_t Reserved;
};

extern "C" {
bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
              TStringList* slotText, uint8_t flag);
bool Edit(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
          TStringList* slotText, uint8_t flag, void* reserved, int32_t reservedNumber, TStringList* wizardStrings);
void Capabilities(TSlotEditorCapabilities* capabilities);
bool DeactivationAllowed(int32_t slotNumber);
bool PreSharedKeyConfiguration(TFirewallSession* session);
bool CertificatesConfiguration(TFirewallSession* session);
bool CertificatesConfigurationClient(QWidget* host, TFirewallSession* session);
// The certificate window in choose mode over the categories of filter (1
// private keys, 2 peers, 4 authorities) under caption; true with the chosen
// entry copied into the caller's certificate.
bool CertificateChoose(int32_t filter, TCertificate* certificate, TFirewallSession* session, const std::string* caption);
bool PPTPConfiguration(TFirewallSession* session);
}
