#pragma once

// Runs the tasks of an appliance-task manager to their end, then lets their
// sessions close: a task's session disconnects after the task ends, and its
// last connection events (the client's reachability after "Disconnected")
// come in until it has ended.

#include "console/tasks/OTavrikConnectTask.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>

inline void RunToTheEnd(TTavrikConnectManager& manager, TTCPClientList& list)
{
    manager.Run();
    ASSERT_TRUE(manager.WaitFor(30000)) << "the run did not end";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (list.Count() > 0 && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(list.Count(), 0) << "sessions still open after the run";
}
