#pragma once

// The system and log views: their data kinds, models and windows, put
// together as TrafficViews.h describes.
namespace SystemViews {

// Rows of the table of data kinds that this folder fills.
constexpr int ServicesRow = 14;

// Installs the factories of this folder's data kinds.
void installTemplates();
// Takes them out again (appliances known from then on lack these kinds).
void removeTemplates();

} // namespace SystemViews
