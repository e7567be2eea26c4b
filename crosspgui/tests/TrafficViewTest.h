#pragma once

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/TestFiles.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "tests/appliance/MonitorScenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A view window of the traffic views over one emulated appliance (more for
// the tests that compare appliances), with the main window the views'
// entries open them in.
class TrafficViewTest : public TrafficViewsFixture
{
protected:
    // base, monitor write, log, filter, log_read and filter_read.
    static constexpr quint32 AllAsked = 0x4 | 0x2 | 0x10 | 0x20 | 0x400000 | 0x1000000;

    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        SystemViews::installTemplates();
        ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
    }
    void TearDown() override
    {
        closeWindow();
        shutdownMonitor();
        SystemViews::removeTemplates();
        TrafficViewsFixture::TearDown();
    }
    // Deletes the view window of the test.
    virtual void closeWindow() { }

    static ClientId client(int i = 0) { return ClientId(EmulatedAppliances::address(i), EmulatedAppliances::serialOf(i)); }
    // Appliance i of that command set and those rights (all when none), logged in.
    bool started(int size = 5, int version = 9, std::vector<std::string> rights = {}, int i = 0)
    {
        emulator = appliances.add(i, [&](appliance::Config& c) {
            c.commandVersion = version;
            c.monitorSize = size;
            c.users = {appliance::User("admin", "admin", rights)};
        });
        return emulator && appliances.login(i, AllAsked) >= 0
            && (container = ClientDataManager::instance()->container(client(i), false)) != nullptr;
    }
    static bool refreshed(ClientDataTemplate* kind)
    {
        return kind && kind->forceRefreshInfos(true)
            && QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    bool fed(std::initializer_list<int> rows) const
    {
        for (int row : rows) {
            if (!refreshed(container->templateAt(row)))
                return false;
        }
        return true;
    }
    size_t mark() const { return EmulatedAppliances::linesOf(*emulator).size(); }
    std::vector<std::string> commandsSince(size_t mark) const
    {
        const std::vector<std::string> lines = EmulatedAppliances::linesOf(*emulator);
        return std::vector<std::string>(lines.begin() + std::min(mark, lines.size()), lines.end());
    }
    // The commands received since mark that start with prefix.
    std::vector<std::string> sentSince(size_t mark, const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : commandsSince(mark)) {
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        }
        return found;
    }

    EmulatedAppliances appliances;
    appliance::ApplianceEmulator* emulator = nullptr;
    ClientDataContainer* container = nullptr;
};
