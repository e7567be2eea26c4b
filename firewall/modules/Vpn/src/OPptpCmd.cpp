/*
 * Reads the PPTP server settings into a struct and later sends the differences between an edited
 * struct and the copy kept from that reading. Read must succeed before Apply, because Apply
 * compares against read_, which otherwise holds the struct's defaults. Apply builds the lines that
 * carry typed values first, then sends state, servers, methods and pool in that order, and ends
 * with one activation.
 */
#include "firewall/modules/Vpn/src/OPptpCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/ZelSection.h"

namespace {

std::string MethodList(const TPttpInfo& info)
{
    if (!info.CryptoRequired)
        return "none";
    // The words are joined by commas in the fixed order of the table: MPPE56 and MPPE128 set give
    // "MPPE56,MPPE128".
    std::string list;
    for (const auto& [set, word] : {std::pair{info.MPPE40, "MPPE40"}, std::pair{info.MPPE56, "MPPE56"},
                                    std::pair{info.MPPE128, "MPPE128"}, std::pair{info.MPPESL, "MPPESL"}})
        if (set)
            list += (list.empty() ? "" : ",") + std::string(word);
    return list;
}

bool SameMethods(const TPttpInfo& a, const TPttpInfo& b)
{
    return a.CryptoRequired == b.CryptoRequired && a.MPPE40 == b.MPPE40 && a.MPPE56 == b.MPPE56 &&
           a.MPPE128 == b.MPPE128 && a.MPPESL == b.MPPESL;
}

} // namespace

bool TPptpCmd::Read(TPttpInfo& info)
{
    const TWaitScope wait(GetWaitForm(), Message(708));
    if (!SendCommand("CONFIG PPTP SHOW"))
        return false;
    TSections& answer = GetSections();
    info.State = answer.ReadBool("Global", "state", false);
    info.Pool = answer.ReadString("Global", "pool", "");
    info.CryptoRequired = answer.ReadBool("Global", "cryptorequired", false);
    info.MPPE40 = answer.ReadBool("Global", "MPPE40", false);
    info.MPPE56 = answer.ReadBool("Global", "MPPE56", false);
    info.MPPE128 = answer.ReadBool("Global", "MPPE128", false);
    info.MPPESL = answer.ReadBool("Global", "MPPESL", false);
    info.DNS = answer.ReadString("Global", "DNS", "");
    info.NBDNS = answer.ReadString("Global", "NBDNS", "");
    // Reached only after a successful command, so a failed reading leaves both info and the kept
    // copy as they were.
    read_ = info;
    return true;
}

bool TPptpCmd::Apply(const TPttpInfo& info)
{
    const TWaitScope wait(GetWaitForm(), Message(709));
    const bool serversChanged = info.DNS != read_.DNS || info.NBDNS != read_.NBDNS;
    const bool poolChanged = info.Pool != read_.Pool;
    // The lines that carry values are built before anything goes out. No
    // pool leaves the appliance's as it is.
    std::string serversLine, poolLine;
    // Building a line throws when a value cannot go into a command. Doing it before the first
    // SendCommand means a refused value leaves the appliance untouched.
    try {
        if (serversChanged)
            serversLine = "CONFIG PPTP ADVANCED" + WordCommandArgument("DNS", info.DNS) +
                          WordCommandArgument("NBDNS", info.NBDNS);
        if (poolChanged && !info.Pool.empty())
            poolLine = "CONFIG PPTP POOL " + WordCommandField("pool", info.Pool);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    bool sent = false;
    if (info.State != read_.State) {
        if (!SendCommand(info.State ? "CONFIG PPTP STATE ON" : "CONFIG PPTP STATE OFF"))
            return false;
        sent = true;
    }
    if (serversChanged) {
        if (!SendCommand(serversLine))
            return false;
        sent = true;
    }
    if (!SameMethods(info, read_)) {
        if (!SendCommand("CONFIG PPTP METHOD allowed=" + MethodList(info)))
            return false;
        sent = true;
    }
    if (poolChanged) {
        if (!poolLine.empty() && !SendCommand(poolLine))
            return false;
        sent = true;
    }
    // An early return above skips this activation, and the commands accepted before it are not
    // taken back.
    return !sent || SendCommand("CONFIG PPTP ACTIVATE");
}
