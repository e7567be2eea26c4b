#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/MonLogs.h"

#include <functional>
#include <memory>

class ClientMonLogsContainer;
class TavrikResponse;

// The fetch chain of the alarm container for one family of command sets.
// Steps and categories travel in the decoding id: step << 16 | category.
class ClientMonLogsContainerPrivate
{
public:
    enum Step {
        AlarmLastIdStep = 1,
        AlarmStep = 2,
        DownloadStep = 3,
        LogLastIdStep = 4,
        LogStep = 5,
    };

    // The private part for the appliance's command set.
    static std::unique_ptr<ClientMonLogsContainerPrivate> create(ClientMonLogsContainer& owner);

    explicit ClientMonLogsContainerPrivate(ClientMonLogsContainer& owner);
    virtual ~ClientMonLogsContainerPrivate();

    // The displayed entries go (the ranks stay).
    virtual void reset();
    // Readies the working list for a refresh; false when the displayed list
    // was emptied because the appliance's logs started again.
    virtual bool prepare(int connectionId);
    virtual void start() = 0;
    // A success, or an answer carrying one of the tolerated codes.
    virtual void handleResponse(const TavrikResponse& response) = 0;
    // The working list came back from the decoder thread.
    virtual void decoded(int step, int category) = 0;

    // Merges the working entries into the displayed list and ends the
    // refresh; changed when entries came or the list was emptied meanwhile.
    void mergeAndEnd(int code, const QString& message);
    void clearDisplayed();

    MonitorCmdMgr commandManager;
    MonLogs displayed;
    int step = 0;
    MonLogs working;
    ClientId client;
    int currentCategory = 0;

protected:
    // Whether the appliance keeps logs on disk in a category alarms read.
    bool logsAvailable() const;
    void send(int nextStep, quint32 ticket);
    // Changes the displayed list where the models expect it.
    void publish(const std::function<void()>& change);
    // Hands the answer to the decoder thread with the step and the current
    // category; its lines of rankFloor or below are left out (-1: none).
    void queueAnswer(const TavrikResponse& response, int rankFloor);
    static int maxDisplayed();

    ClientMonLogsContainer& owner;
    // The displayed list was emptied during this refresh.
    bool emptied = false;
};
