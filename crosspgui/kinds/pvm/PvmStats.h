#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

// The vulnerability manager's statistics, from the sections of "monitor pvm
// stat"; every number 0 when missing.
class PvmStats : public ThreadDecoderObject
{
public:
    // Findings in all, and those found less than 12 hours, 1, 2, 7 and 30
    // days ago.
    struct Ages {
        int total = 0;
        int less12h = 0;
        int less1d = 0;
        int less2d = 0;
        int less7d = 0;
        int less30d = 0;
    };

    void decode(int id) override;

    // Over the last quarter.
    int quarterVulns = 0;
    int quarterInfos = 0;
    int quarterHosts = 0;
    Ages vulns;
    Ages infos;
};
