#pragma once

#include "crosspgui/common/Paths.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/tests/DataFramework.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// A fresh monitor configuration and the data framework without its tick,
// the traffic views' templates installed for the test.
class TrafficViewsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Paths::createDirectories(1, "9.1");
        QFile::remove(MonitorConfig::fileName());
        sources = std::make_unique<FakeDataSources>();
        ClientDataManager::instance()->setActive(false);
        TrafficViews::installTemplates();
    }
    void TearDown() override
    {
        sources.reset();
        TrafficViews::removeTemplates();
        MonitorConfig::destroyInstance();
    }

    std::unique_ptr<FakeDataSources> sources;
};
