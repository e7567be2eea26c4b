#pragma once

// The monitoring parameters of the data sources: refresh periods of the data
// kinds, memory limits of the views and the connection limits. The values
// are whatever the settings give; these are the defaults.
struct MonitoringPeriods {
    int monLog = 30;     // seconds
    int graph = 30;
    int log = 300;
    int system = 180;
    int activity = 180;
    int config = 300;
};

struct MemoryLimits {
    int maxLogLineNumber = 500;        // lines
    int graphicDuration = 900;         // seconds
    int maxDisplayedMonLog = 20000;    // lines
    int maxDisplayedMonConn = 20000;   // connections
    // Hosts, and host lists per vulnerability or software, whose details an
    // appliance's vulnerability views keep (the least recently asked go first).
    int maxCachedPvmLists = 100;
};

struct ConnLimits {
    int readTimeout = 900;      // seconds
    int refreshTimeout = 120;   // seconds a data kind's refresh may take; 0: no limit
};

struct MonitoringParams {
    MonitoringPeriods periods;
    MemoryLimits memoryLimits;
    ConnLimits connLimits;
};
