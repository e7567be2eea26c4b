#pragma once

#include <cstdint>
#include <vector>

// A list of integers (image indexes of a grid cell, for one).
using TIntegerList = std::vector<int32_t>;
