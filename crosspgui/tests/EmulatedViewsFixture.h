#pragma once

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/TestFiles.h"
#include "crosspgui/tests/TrafficViewsFixture.h"

#include <QCoreApplication>

#include <initializer_list>

// Views of the monitor over emulated appliances (index 0, 1, ...), with
// the traffic and system views' data kinds; the main window may be opened.
class EmulatedViewsFixture : public TrafficViewsFixture
{
protected:
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        SystemViews::installTemplates();
        // The main window, which the entry points open the views in, wants it.
        ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
    }
    void TearDown() override
    {
        closeViews();
        shutdownMonitor();
        SystemViews::removeTemplates();
        TrafficViewsFixture::TearDown();
    }
    // The test's windows go before the main window.
    virtual void closeViews() { }

    static ClientId client(int index)
    {
        return ClientId(EmulatedAppliances::address(index), EmulatedAppliances::serialOf(index));
    }
    static bool idle(ClientDataTemplate* kind)
    {
        return QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    // A refresh of the test's own, started once the kind is idle.
    static bool refreshed(ClientDataTemplate* kind)
    {
        return kind && idle(kind) && kind->forceRefreshInfos(false) && idle(kind);
    }
    // The sessions, then the kinds of the rows in turn (those the tested
    // one waits for first).
    static bool fed(int index, std::initializer_list<int> rows)
    {
        const ClientDataContainer* container = ClientDataManager::instance()->container(client(index), false);
        if (!container || !refreshed(container->sessions()))
            return false;
        for (int row : rows) {
            if (!refreshed(container->templateAt(row)))
                return false;
        }
        return true;
    }

    EmulatedAppliances appliances;
};
