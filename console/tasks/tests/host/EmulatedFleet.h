#pragma once

// The appliances of the collection test hosts: one emulated appliance per
// "-appliance=" argument, a list of "key=value" items separated by ";":
// fixtures (folder), state (a state folder), cv (command version), absent=1
// (nothing answers at its address), delay=<ms> (the information command is
// answered that late), serial (the appliance's serial instead of the farm's), password (the client's, "admin" by default),
// supervisionpassword (the client's) and attr:<name> (an attribute of the
// record before the run), name (the client's; "fw<i>" by default). Appliance
// i is at the farm's address i.

#include "console/project/OObjects.h"

#include "tests/appliance/ApplianceFarm.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct TEmulatedAppliance {
    std::map<std::string, std::string> options;
    std::unique_ptr<TClient> client;
    appliance::ApplianceEmulator* emulator = nullptr;
};

inline TEmulatedAppliance EmulatedApplianceOf(const std::string& text)
{
    TEmulatedAppliance appliance;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ';');)
        if (size_t equal = item.find('='); equal != std::string::npos)
            appliance.options[item.substr(0, equal)] = item.substr(equal + 1);
    return appliance;
}

// Makes the clients and starts the emulators; false with the reason.
inline bool StartFleet(appliance::ApplianceFarm& farm, std::vector<TEmulatedAppliance>& fleet, std::string& error)
{
    for (size_t i = 0; i < fleet.size(); ++i) {
        TEmulatedAppliance& a = fleet[i];
        const int index = static_cast<int>(i);
        a.client = std::make_unique<TClient>(a.options.count("name") ? a.options["name"] : "fw" + std::to_string(i));
        a.client->ID = index;
        a.client->SetAddress(appliance::ApplianceFarm::address(index));
        a.client->SetLogin("admin");
        a.client->SetPassword(a.options.count("password") ? a.options["password"] : "admin");
        a.client->SuperviseGenerationPassword = a.options["supervisionpassword"];
        for (const auto& [key, value] : a.options)
            if (key.starts_with("attr:"))
                a.client->Attributs().SetValue(key.substr(5), value);
        if (a.options["absent"] == "1")
            continue;
        a.emulator = farm.add(
            index,
            [&](appliance::Config& config) {
                config.fixtures = a.options["fixtures"];
                config.state = a.options["state"];
                if (a.options.count("serial"))
                    config.serial = a.options["serial"];
                if (a.options.count("cv"))
                    config.commandVersion = std::stoi(a.options["cv"]);
                if (a.options.count("delay"))
                    config.faults.push_back(
                        {"COCKPIT GETINFOS", appliance::FaultKind::Delay, std::stoi(a.options["delay"])});
            },
            &error);
        if (!a.emulator)
            return false;
    }
    return true;
}
