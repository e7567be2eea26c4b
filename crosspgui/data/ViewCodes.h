#pragma once

// The view-type codes of the monitor's views: the id of each view's entry in
// the main window's tree, by which one view opens another.
struct ViewCodes
{
    enum ViewCode {
        Alarms = 3,
        Dashboard = 4,
        DataSources = 5,
        Hosts = 6,
        Interfaces = 7,
        QoS = 8,
        Users = 9,
        Services = 10,
        Livefeed = 11,
        VpnTunnels = 12,
        Hardware = 13,
        LogSpace = 14,
        Vulnerabilities = 15,
        DynamicLists = 16,
        Filtering = 17,
        VpnPolicy = 18,
        Console = 261,
        VpnLog = 526,
        SystemLog = 782,
    };
};
