/*
 * Reads and writes the filter settings kept outside the slots by sending CONFIG FILTER lines and
 * turning the answers into structures. The readers replace their output after the command has
 * succeeded, so a command that fails leaves the caller's data as it was. Writing goes the other
 * way: ManageCommand builds a single line from the structure and WriteImplicitConfig sends it.
 * Activation is a command of its own, which writing does not send.
 */
#include "firewall/modules/filter/src/FilterCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

namespace {

// The answer of command as sections; false when the command failed.
bool ReadAnswer(TCommandDomain& domain, const std::string& command, TSections& answer)
{
    TStringList lines;
    if (!domain.SendCommandToList(command, &lines, 1, 0, 1))
        return false;
    answer.LoadFromStrings(lines);
    return true;
}

} // namespace

bool TFilterCmd::ReadImplicitConfig(TFilterShowConfig& config)
{
    TSections answer;
    if (!ReadAnswer(*this, "CONFIG FILTER SHOW", answer))
        return false;
    // Cleared only now, after the command succeeded; without it a second read into the same config
    // would append every entry again.
    config.Clear();
    for (const std::string& key : answer.ReadSectionKeys("Services"))
        config.Services.push_back({ key, answer.ReadBool("Services", key, false) });
    for (const std::string& key : answer.ReadSectionKeys("Config"))
        config.Configs.push_back({ key, answer.ReadBool("Config", key, false) });
    return true;
}

std::string TFilterCmd::ManageCommand(const TFilterShowConfig& config)
{
    std::string command = "CONFIG FILTER MANAGE";
    // The names come from the appliance's answer; each must stay one key of the line.
    for (const TFilterImplicitConfig& category : config.Configs)
        command += WordCommandArgument(WordCommandField("Implicit rule", category.Name), category.Enabled ? "1" : "0");
    // Disabled services are expressed by omission: with A and C enabled and B not, the argument
    // lists A and C, and with none enabled it is left out altogether.
    std::string services;
    for (const TFilterService& service : config.Services) {
        if (!service.Enabled)
            continue;
        services += (services.empty() ? "" : ",") + ListItemCommandField("Implicit rule", service.Name, TEmptyItem::Refused);
    }
    if (!services.empty())
        command += " services=" + services;
    return command;
}

bool TFilterCmd::WriteImplicitConfig(const TFilterShowConfig& config)
{
    // The line is built inside the callback, so an ECommandValueError from a bad name is raised
    // within SendBuiltCommand.
    return SendBuiltCommand([&] { return ManageCommand(config); });
}

bool TFilterCmd::Activate()
{
    return SendCommand("CONFIG FILTER ACTIVATE");
}

namespace OFilterV5_0 {

bool TFilterCmd::ReadFilterShow(TFilterServiceList& services)
{
    TSections answer;
    if (!ReadAnswer(*this, "CONFIG FILTER SHOW", answer))
        return false;
    services.Items.clear();
    services.StrictUsers = answer.ReadBool("Global", "StrictUsers", true);
    for (const std::string& key : answer.ReadSectionKeys("Config"))
        if (!SameText(key, "Implicit"))
            services.Items.push_back({ key, answer.ReadBool("Config", key, false) });
    return true;
}

bool TFilterCmd::ReadImplicitRules(TFilterConfig& rules)
{
    TStringList answer;
    if (!SendCommandToList("CONFIG FILTER IMPLICIT", &answer, 1, 0, 1))
        return false;
    // The section line goes ahead of the answer so that DecodeSlotText finds the rules under
    // [Filter], as in the text of a slot.
    TStringList text = { "[Filter]" };
    text.AddStrings(answer);
    rules.DecodeSlotText(text);
    return true;
}

} // namespace OFilterV5_0
