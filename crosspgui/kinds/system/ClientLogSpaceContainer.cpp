/*
 * Reads the log disk's properties, then queries the listed categories one at a time, with
 * categoryIndex marking the one in flight. Answers are parsed directly in commandResponse(), which
 * calls askNextCategory() after each to send the next query or publish the result.
 */
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"

// The manager starts with -1 as connection id; refresh() sets the real one before the first query.
ClientLogSpaceContainer::ClientLogSpaceContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
    , commandManager(-1)
{
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientLogSpaceContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientLogSpaceContainer::isReady() const
{
    return true;
}

int ClientLogSpaceContainer::period() const
{
    return DataSourceDirectory::params().periods.config;
}

void ClientLogSpaceContainer::refresh()
{
    commandManager.setConnId(connectionId());
    step = PropertyStep;
    sentQuery(commandManager.logProperty());
}

void ClientLogSpaceContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    if (step == PropertyStep) {
        workingDisk.parse(response.text());
        workingCategories.clear();
        categoryIndex = 0;
        step = CategoryStep;
    } else {
        LogCategoryInfo counters;
        counters.parse(response.text());
        // The index still points at the category this answer was asked for, so it may advance only
        // after the insert.
        workingCategories.insert(workingDisk.categories().at(categoryIndex), counters);
        ++categoryIndex;
    }
    askNextCategory();
}

void ClientLogSpaceContainer::askNextCategory()
{
    // A disk listing no categories gives 0 < 0, so the refresh publishes straight after the first
    // answer.
    if (categoryIndex < workingDisk.categories().size()) {
        sentQuery(commandManager.logInfo(workingDisk.categories().at(categoryIndex)));
        return;
    }
    publish([this] {
        displayedDisk = workingDisk;
        displayedCategories = workingCategories;
    });
    endRefresh(0, true, QString());
}

void ClientLogSpaceContainer::objectDecoded(ThreadDecoderObject*, int)
{
}
