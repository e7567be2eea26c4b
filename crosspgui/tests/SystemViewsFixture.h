#pragma once

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "tests/appliance/MonitorScenario.h"

// One emulated appliance of the command-set version of the parameter,
// logged in through the data framework with the system views' data kinds
// only (unless a test installs more).
class SystemViewsFixture : public TrafficViewsFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        installKinds();
        emulator = appliances.add(0, [](appliance::Config& c) {
            c.monitorSize = 1;
            c.commandVersion = GetParam();
        });
        ASSERT_TRUE(emulator);
        ASSERT_GE(appliances.login(0, rights()), 0);
        container = ClientDataManager::instance()->container(client(), false);
        ASSERT_TRUE(container);
    }
    void TearDown() override
    {
        TrafficViewsFixture::TearDown();
        SystemViews::removeTemplates();
    }
    // The rights the connection asks for.
    virtual quint32 rights() const { return 0x3; }
    // The kinds the appliance's container is built with.
    virtual void installKinds()
    {
        TrafficViews::removeTemplates();
        SystemViews::installTemplates();
    }
    static ClientId client() { return ClientId(EmulatedAppliances::address(0), EmulatedAppliances::serialOf(0)); }
    template <typename Container>
    Container* kind(int row) const
    {
        return qobject_cast<Container*>(container->templateAt(row));
    }
    appliance::MonitorScenario& scenario() const { return *emulator->monitor(); }
    // Forces a refresh and waits until it ended and its answers are decoded.
    static bool refreshed(ClientDataTemplate* kind)
    {
        return kind && kind->forceRefreshInfos(true)
            && QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    // Refreshes the kinds of the rows in turn (those the tested one waits
    // for); false at the first that did not end.
    bool fed(std::initializer_list<int> rows) const
    {
        for (int row : rows) {
            if (!refreshed(container->templateAt(row)))
                return false;
        }
        return true;
    }
    // The commands received since the mark (the number received before).
    std::vector<std::string> commandsSince(size_t mark) const
    {
        const std::vector<std::string> lines = EmulatedAppliances::linesOf(*emulator);
        return std::vector<std::string>(lines.begin() + std::min(mark, lines.size()), lines.end());
    }
    size_t mark() const { return EmulatedAppliances::linesOf(*emulator).size(); }

    EmulatedAppliances appliances;
    appliance::ApplianceEmulator* emulator = nullptr;
    ClientDataContainer* container = nullptr;
};
