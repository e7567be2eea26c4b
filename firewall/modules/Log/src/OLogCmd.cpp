/*
 * Sends the communication query and reads the mail switch from its answer, off when the key is
 * missing.
 */
#include "firewall/modules/Log/src/OLogCmd.h"

bool TLogCmd::SMTPServerState(bool& active)
{
    TStringList lines;
    if (!SendCommandToList(kShowCommunication, &lines, 1, 0, 1))
        return false;
    TSections answer;
    answer.LoadFromStrings(lines);
    active = answer.ReadBool("Communication", "SmtpState", false);
    return true;
}
