#pragma once

class RateReporter;

// Prints the dashboard's results (DashboardBench.cpp) from the reporter.
void printDashboardResults(const RateReporter& reporter);
// Stops the dashboard's appliance.
void stopDashboardAppliance();
