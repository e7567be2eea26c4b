/*
 * Offers the IPsec, PPTP, key and certificate windows to the host program as plain functions. Each
 * window call runs inside GuardedWindow, with its pointer checks in the guarded function, so a
 * null session opens no window and counts as false. Capabilities fills a plain record for the
 * caller instead.
 */
#include "firewall/modules/Vpn/src/VpnExports.h"

#include "firewall/modules/Vpn/src/FPPTP.h"
#include "firewall/modules/Vpn/src/FPSK.h"
#include "firewall/modules/Vpn/src/FVPNCert.h"
#include "firewall/modules/Vpn/src/FVPNDyn.h"
#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include <algorithm>
#include <cstring>

bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
              TStringList* slotText, uint8_t flag)
{
    // Goes through Edit so that both entry points share one guarded path; the extra arguments are
    // placeholders that Edit ignores.
    return Edit(session, slotName, slotComment, slotNumber, slotText, flag, nullptr, -1, nullptr);
}

bool Edit(TFirewallSession* session, std::string* /*slotName*/, std::string* /*slotComment*/, int32_t slotNumber,
          TStringList* slotText, uint8_t /*flag*/, void* /*reserved*/, int32_t /*reservedNumber*/,
          TStringList* /*wizardStrings*/)
{
    return GuardedWindow(
        "vpnmod", "Edit", session, [&] { return session && EditVpnSlot(session, slotNumber, slotText); });
}

void Capabilities(TSlotEditorCapabilities* capabilities)
{
    if (!capabilities)
        return;
    GuardedExport("vpnmod", "Capabilities", [&] {
        // Clearing the whole record first leaves zeros behind a caption shorter than Text.
        std::memset(capabilities, 0, sizeof *capabilities);
        const std::string caption = Message(329);
        // A caption longer than the field is cut to its size. No terminator is added, so readers
        // have to rely on Length.
        const size_t length = std::min(caption.size(), sizeof capabilities->Text);
        capabilities->Length = static_cast<uint8_t>(length);
        std::memcpy(capabilities->Text, caption.data(), length);
        capabilities->Kind = 10;
        capabilities->Reserved = 0;
    });
}

bool DeactivationAllowed(int32_t /*slotNumber*/)
{
    return true;
}

bool PreSharedKeyConfiguration(TFirewallSession* session)
{
    return GuardedWindow(
        "vpnmod", "PreSharedKeyConfiguration", session, [&] { return session && ShowPreSharedKeys(session); });
}

bool CertificatesConfiguration(TFirewallSession* session)
{
    return GuardedWindow("vpnmod", "CertificatesConfiguration", session,
        [&] { return session && ShowCertificatesConfiguration(session); });
}

bool CertificatesConfigurationClient(QWidget* host, TFirewallSession* session)
{
    // The host widget is required as well as the session, since the page is shown inside it.
    return GuardedWindow("vpnmod", "CertificatesConfigurationClient", session,
        [&] { return host && session && ShowCertificatesConfigurationIn(host, session); });
}

bool CertificateChoose(int32_t filter, TCertificate* certificate, TFirewallSession* session, const std::string* caption)
{
    return GuardedWindow("vpnmod", "CertificateChoose", session, [&] {
        // The certificate is passed on by reference, so a null pointer must be ruled out first. A
        // null caption is allowed and becomes an empty string.
        return session && certificate
            && ChooseCertificate(static_cast<uint8_t>(filter), *certificate, session, caption ? *caption : std::string());
    });
}

bool PPTPConfiguration(TFirewallSession* session)
{
    return GuardedWindow(
        "vpnmod", "PPTPConfiguration", session, [&] { return session && ShowPPTPConfiguration(session); });
}
