#pragma once

#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/tests/EmulatedViewsFixture.h"
#include "tests/appliance/MonitorScenario.h"

#include <algorithm>
#include <string>
#include <vector>

// The vulnerability manager's views over emulated appliances (index 0 to 3)
// of a command set and a size each, fed with what the views need first.
class PvmViewsFixture : public EmulatedViewsFixture
{
protected:
    static constexpr quint32 Base = 0x4, MonWrite = 0x2, Log = 0x10, Filter = 0x20, Pvm = 0x80000,
                             LogRead = 0x400000;
    static constexpr quint32 AllAsked = Base | MonWrite | Log | Filter | Pvm | LogRead;

    void SetUp() override
    {
        EmulatedViewsFixture::SetUp();
        PvmViews::installTemplates();
    }
    void TearDown() override
    {
        EmulatedViewsFixture::TearDown();
        PvmViews::removeTemplates();
    }
    // size: the scenario's monitoring size (three hosts per unit; the
    // manager watches every third and a printer).
    appliance::ApplianceEmulator* start(int index, int version, int size)
    {
        emulators[index] = appliances.add(index, [&](appliance::Config& c) {
            c.monitorSize = size;
            c.commandVersion = version;
        });
        return emulators[index];
    }
    bool loggedInAndFed(int index, quint32 rights = AllAsked)
    {
        return appliances.login(index, rights) >= 0
            && fed(index, {1, SystemViews::FwRow, TrafficViews::InterfacesRow, TrafficViews::UsersRow,
                           TrafficViews::HostsRow, PvmViews::PvmDataRow});
    }
    size_t mark(int index) const { return EmulatedAppliances::linesOf(*emulators[index]).size(); }
    // The lines sent to that appliance since mark that start with prefix.
    std::vector<std::string> sentSince(int index, size_t mark, const std::string& prefix) const
    {
        const std::vector<std::string> lines = EmulatedAppliances::linesOf(*emulators[index]);
        std::vector<std::string> found;
        for (size_t i = std::min(mark, lines.size()); i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0)
                found.push_back(lines[i]);
        }
        return found;
    }

    appliance::ApplianceEmulator* emulators[4] = {nullptr, nullptr, nullptr, nullptr};
};
