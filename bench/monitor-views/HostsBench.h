#pragma once

class RateReporter;

// Prints the hosts table's results (HostsBench.cpp) from the reporter.
void printHostsResults(const RateReporter& reporter);
// Stops the hosts' appliance.
void stopHostsAppliance();
