#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/kinds/system/LogCategoryInfo.h"
#include "crosspgui/kinds/system/LogDiskInfo.h"
#include "crosspgui/kinds/system/LogCmdMgr.h"

#include <QMap>

// Data kind 3: the appliance's log disk ("log property") and the counters of
// each log category it lists ("log info <code>", in the list's order), every
// "Config" period. The answers of one refresh are gathered apart and shown
// together when the last one arrived; a failed answer keeps what was shown.
class ClientLogSpaceContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 3;

    explicit ClientLogSpaceContainer(const ClientId& client);

    const LogDiskInfo& diskInfo() const { return displayedDisk; }
    // Category code to its counters.
    const QMap<QString, LogCategoryInfo>& categories() const { return displayedCategories; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    // Nothing is decoded in the decoder thread.
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    enum Step { PropertyStep = 0, CategoryStep = 1 };

    void askNextCategory();

    LogDiskInfo workingDisk;
    QMap<QString, LogCategoryInfo> workingCategories;
    LogDiskInfo displayedDisk;
    QMap<QString, LogCategoryInfo> displayedCategories;
    LogCmdMgr commandManager;
    Step step = PropertyStep;
    int categoryIndex = 0;
};
