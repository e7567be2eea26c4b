#include "console/tasks/OSuperviseConfigurationCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/StringList.h"

namespace {

std::string WithPassword(std::string line, const std::string& password)
{
    if (!password.empty())
        line += " password=" + QuoteCommandField("password", password);
    return line;
}

} // namespace

int32_t TSuperviseConfigurationCmd::GetDomain() const
{
    return 25;
}

std::string TSuperviseConfigurationCmd::CheckLine(const std::string& password)
{
    return WithPassword("CONFIG STATUS CHECK", password);
}

std::string TSuperviseConfigurationCmd::ValidateLine(const std::string& password)
{
    return WithPassword("CONFIG STATUS VALIDATE", password);
}

std::string TSuperviseConfigurationCmd::RemoveLine()
{
    return "CONFIG STATUS REMOVE";
}

bool TSuperviseConfigurationCmd::Check(const std::string& password, TAnswerHandler callback)
{
    return SendCommandAsync(CheckLine(password), GetCmdId(0), std::move(callback), 1);
}

bool TSuperviseConfigurationCmd::Validate(const std::string& password, TAnswerHandler callback)
{
    return SendCommandAsync(ValidateLine(password), GetCmdId(1), std::move(callback), 1);
}

bool TSuperviseConfigurationCmd::Remove(TAnswerHandler callback)
{
    return SendCommandAsync(RemoveLine(), GetCmdId(2), std::move(callback), 1);
}

void TSuperviseConfigurationCmd::ReadFiles(TStringList& list)
{
    list.Clear();
    TSections& sections = GetSections();
    if (sections.Count() > 0)
        list = sections.ReadSectionLines("Files");
}

bool SuperviseConfigurationCheck(TFirewallSession* session, const std::string& password, TAnswerHandler callback)
{
    return TSuperviseConfigurationCmd(session).Check(password, std::move(callback));
}

bool SuperviseConfigurationValidate(TFirewallSession* session, const std::string& password, TAnswerHandler callback)
{
    return TSuperviseConfigurationCmd(session).Validate(password, std::move(callback));
}

bool SuperviseConfigurationRemove(TFirewallSession* session, TAnswerHandler callback)
{
    return TSuperviseConfigurationCmd(session).Remove(std::move(callback));
}

void SuperviseConfigurationReadFiles(TFirewallSession* session, TStringList& list)
{
    TSuperviseConfigurationCmd(session).ReadFiles(list);
}
