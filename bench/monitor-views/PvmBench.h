#pragma once

class RateReporter;

// Prints the vulnerability tables' results (PvmBench.cpp) from the reporter.
void printPvmResults(const RateReporter& reporter);
// Stops the two vulnerability-manager appliances.
void stopPvmAppliances();
