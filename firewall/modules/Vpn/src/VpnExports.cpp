#include "firewall/modules/Vpn/src/VpnExports.h"

#include "firewall/modules/Vpn/src/FPSK.h"
#include "firewall/modules/Vpn/src/FVPNDyn.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "compo/ZelMessageDlg.h"

#include <algorithm>
#include <cstring>
#include <exception>

bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
              TStringList* slotText, uint8_t flag)
{
    return Edit(session, slotName, slotComment, slotNumber, slotText, flag, nullptr, -1, nullptr);
}

bool Edit(TFirewallSession* session, std::string* /*slotName*/, std::string* /*slotComment*/, int32_t slotNumber,
          TStringList* slotText, uint8_t /*flag*/, void* /*reserved*/, int32_t /*reservedNumber*/,
          TStringList* /*wizardStrings*/)
{
    // Nothing raised here reaches the caller: shown, then False.
    try {
        if (!session)
            return false;
        return EditVpnSlot(session, slotNumber, slotText);
    } catch (const std::exception& e) {
        ZelShowMessage(e.what(), kMessageError);
        return false;
    }
}

void Capabilities(TSlotEditorCapabilities* capabilities)
{
    if (!capabilities)
        return;
    std::memset(capabilities, 0, sizeof *capabilities);
    const std::string caption = Message(329);
    const size_t length = std::min(caption.size(), sizeof capabilities->Text);
    capabilities->Length = static_cast<uint8_t>(length);
    std::memcpy(capabilities->Text, caption.data(), length);
    capabilities->Kind = 10;
    capabilities->Reserved = 0;
}

bool DeactivationAllowed(int32_t /*slotNumber*/)
{
    return true;
}

bool PreSharedKeyConfiguration(TFirewallSession* session)
{
    try {
        return session && ShowPreSharedKeys(session);
    } catch (const std::exception& e) {
        ZelShowMessage(e.what(), kMessageError);
        return false;
    }
}
