#pragma once

class RateReporter;

// Prints the synthesis report's results (ReportBench.cpp) from the reporter.
void printReportResults(const RateReporter& reporter);
// Stops the report's appliance.
void stopReportAppliance();
