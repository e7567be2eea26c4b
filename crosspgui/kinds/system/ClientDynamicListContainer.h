#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/DynamicList.h"

#include <memory>

// Data kind 28: the appliance's black list then its white list, every
// "System" period; both displayed lists are replaced together once both
// answers are decoded, and a failed answer leaves both as they were.
class ClientDynamicListContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 28;

    explicit ClientDynamicListContainer(const ClientId& client);

    // The displayed lists (a holder keeps its list past the next refresh).
    std::shared_ptr<const DynamicList> blackList() const { return displayedBlack; }
    std::shared_ptr<const DynamicList> whiteList() const { return displayedWhite; }
    // The list that the running publication shows, of type 0 (black) or 1.
    std::shared_ptr<const DynamicList> incoming(int listType) const;

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    enum Step { Idle = 0, BlackStep = 1, WhiteStep = 2 };

    MonitorCmdMgr commandManager;
    std::shared_ptr<DynamicList> displayedBlack;
    std::shared_ptr<DynamicList> displayedWhite;
    std::shared_ptr<DynamicList> workingBlack;
    std::shared_ptr<DynamicList> workingWhite;
    int step = Idle;
};
