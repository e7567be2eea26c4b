#pragma once

// The bands and columns chosen for an export, as the wizard's tree shows
// them: one node per band, in band order, each with one node per column, in
// column order. A node has a picture (band or column), a state (ticked,
// clear, or, for a band, partly ticked) and a caption. The choice can be kept
// in a file of 34-byte records, one per node in tree order: the picture, the
// state, the caption as a length byte and at most 30 characters (the bytes
// after the text are zero), and 1 when the node is a band with columns.

#include "commonlib/FileSystemName.h"
#include "logdesk/views/GridTable.h"

#include <cstdint>
#include <string>
#include <vector>

class TExportSelection {
public:
    enum TPicture : uint8_t { piBand = 0, piColumn = 1 };
    enum TState : uint8_t { stTicked = 2, stClear = 3, stPartly = 4 };
    static constexpr int kRecordSize = 34;
    static constexpr int kCaptionLength = 30;

    struct TNode {
        uint8_t Picture = piColumn;
        uint8_t State = stClear;
        std::string Caption;
    };
    struct TBandNode {
        TNode Node;
        std::vector<TNode> Columns;
    };

    const std::vector<TBandNode>& Bands() const { return bands_; }

    // A column is ticked when it is shown; a hidden band is clear, another
    // takes the state its columns give.
    void BuildFromGrid(const std::vector<TGridBand>& bands);
    // A column swaps ticked and clear, and its band's state follows.
    void ClickColumn(size_t band, size_t column);
    // A ticked or partly ticked band and its columns become clear, a clear
    // one and its columns ticked.
    void ClickBand(size_t band);
    // Every node ticked, or every node clear.
    void SetAll(bool ticked);
    // Every node is ticked or partly ticked.
    bool AllTicked() const;
    // A node is ticked or partly ticked.
    bool AnyTicked() const;

    // The grid's bands and columns shown as the nodes of their caption say:
    // the first band node and the first column node of the same caption; a
    // clear node hides, another shows; without a node of its caption a band
    // or column keeps its state.
    std::vector<TGridBand> Apply(std::vector<TGridBand> bands) const;

    // The records of the nodes; false with the reason when the file cannot be written.
    bool Save(const TPath& fileName, std::string& error) const;
    enum class TLoadResult {
        Missing,   // no file: the nodes stay as they were
        Loaded,
        Damaged,   // the whole records before the damage were loaded
        Unreadable // the nodes stay as they were
    };
    // A band record (or a record with columns) starts a band; a column record
    // goes under the last band, and is skipped before the first. Records
    // count as damaged from the first one cut short or holding an unknown
    // picture, state or length.
    TLoadResult Load(const TPath& fileName);

    // The file of a format's selection: the user's data folder of the
    // program, the format's caption in lower case and "exp.dat".
    static TPath FileName(const std::string& formatCaption);

private:
    static uint8_t StateOfColumns(const std::vector<TNode>& columns);

    std::vector<TBandNode> bands_;
};
