#pragma once

// What a grid shows, as its exports and printouts read it: its bands in
// order, each with its columns in order and whether they are shown, and the
// text of every cell of its rows in the grid's order (captions are 8-bit, the
// cells as the grid shows them).

#include <QString>

#include <functional>
#include <string>
#include <vector>

struct TGridColumn {
    std::string Caption;
    bool Shown = true;
};

struct TGridBand {
    std::string Caption;
    bool Shown = true;
    std::vector<TGridColumn> Columns;
};

struct TGridTable {
    std::vector<TGridBand> Bands;
    int RowCount = 0;
    // The text of the cell of a row under a column of a band.
    std::function<QString(int row, int band, int column)> Cell;

    // A shown band and its shown columns.
    struct TShownBand {
        int Band;
        std::vector<int> Columns;
    };
    // The shown bands that have a shown column, in order.
    std::vector<TShownBand> ShownBands() const;
};
