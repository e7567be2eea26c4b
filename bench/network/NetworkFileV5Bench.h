#pragma once

// The line count of the network file that the older-firmware benchmarks use.
int NetworkFileV5Lines();
