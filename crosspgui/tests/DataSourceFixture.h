/*
 * Gives each test the shared model and takes it down with the registries afterwards. The saved
 * sources and remembered serials are removed before the model is first asked for, so what an
 * earlier test kept can't reach it.
 */
#pragma once

#include "crosspgui/datasource/DataSourceModel.h"
#include "crosspgui/datasource/DataSourceSortedModel.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/TeardownSteps.h"

#include <QSettings>

#include <gtest/gtest.h>

// The data-source model over emulated appliances, built without the
// start-up connections so that each test opens its own.
class DataSourceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings* settings = MonitorConfig::instance()->settings();
        settings->remove(QStringLiteral("PreviousDataSources"));
        settings->remove(QStringLiteral("KnownSerials"));
        DataSourceModel::sortedInstance();
        model = DataSourceModel::instance();
    }
    void TearDown() override
    {
        // The model goes first, while the registries still exist; the model pointer must not be
        // used after this.
        DataSourceModel::destroyInstances();
        runTeardownStep(TeardownStep::ClientIdManager);
        runTeardownStep(TeardownStep::ClientDataManager);
        runTeardownStep(TeardownStep::ThreadDecoder);
    }

    DataSourceModel* model = nullptr;
};
