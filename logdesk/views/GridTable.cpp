/*
 * Reduces the bands and columns to the shown ones, given as indices into Bands and their Columns,
 * so a caller can pass them to Cell as they are.
 */
#include "logdesk/views/GridTable.h"

std::vector<TGridTable::TShownBand> TGridTable::ShownBands() const
{
    std::vector<TShownBand> shown;
    for (int band = 0; band < int(Bands.size()); ++band) {
        if (!Bands[size_t(band)].Shown)
            continue;
        TShownBand entry{band, {}};
        for (int column = 0; column < int(Bands[size_t(band)].Columns.size()); ++column)
            if (Bands[size_t(band)].Columns[size_t(column)].Shown)
                entry.Columns.push_back(column);
        if (!entry.Columns.empty())
            shown.push_back(std::move(entry));
    }
    return shown;
}
