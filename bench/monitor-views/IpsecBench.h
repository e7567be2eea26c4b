#pragma once

class RateReporter;

// Prints the IPsec tables' results (IpsecBench.cpp) from the reporter.
void printIpsecResults(const RateReporter& reporter);
// Stops the IPsec appliance.
void stopIpsecAppliance();
