#pragma once

// Refresh periods of the data framework, in seconds.
struct MonitoringPeriods
{
    int monLog = 30;
    int graph = 30;
    int log = 300;
    int system = 180;
    int activity = 180;
    int config = 300;
};

struct MemoryLimits
{
    int maxLogLineNumber = 500;
    int graphicDuration = 900; // seconds
    int maxDisplayedMonLog = 20000;
    int maxDisplayedMonConn = 20000;
};

struct ConnLimits
{
    int readTimeout = 900; // seconds
};

// The monitoring parameters that the data-source model keeps for every appliance.
struct MonitoringParams
{
    MonitoringPeriods periods;
    MemoryLimits memory;
    ConnLimits conn;
};
