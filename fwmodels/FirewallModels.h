#pragma once

// The appliances' product models, their numbers and model sizes: the one
// table the console family and the monitor read.

#include <array>
#include <string_view>

// Number 0 is unknown, 1 to 58 the named models.
extern const std::array<std::string_view, 59> FirewallModelNames;
// The product-model number of a model name (trimmed, without regard to case); 0 when unknown.
int StrToFirewallModel(std::string_view name);
// The model size (index into ModelSizeNames) of a product-model number; 0 for an unknown number.
int FirewallModelFamily(int model);
