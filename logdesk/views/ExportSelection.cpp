/*
 * Holds the export choice as a two-level tree of states and moves it between the grid, the user's
 * clicks and a file. BuildFromGrid or Load fills bands_, the click methods and SetAll change it in
 * memory, and Apply turns it back into Shown flags on a copy of the grid's bands. Save and Load
 * use one fixed record layout, so a change to one needs the same change in the other. Band states
 * are recomputed from the columns after a column click, but Load takes them from the file as they
 * are.
 */
#include "logdesk/views/ExportSelection.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cctype>

namespace {

// Partly ticked counts as ticked here, so a click on such a band clears it instead of completing
// it.
bool IsTicked(uint8_t state)
{
    return state == TExportSelection::stTicked || state == TExportSelection::stPartly;
}

} // namespace

// With three columns, two ticked give stPartly, three stTicked and none stClear. The zero test
// comes first, so a band without columns is clear rather than ticked by 0 == 0.
uint8_t TExportSelection::StateOfColumns(const std::vector<TNode>& columns)
{
    const auto ticked = std::count_if(columns.begin(), columns.end(),
                                      [](const TNode& node) { return node.State == stTicked; });
    if (ticked == 0)
        return stClear;
    return size_t(ticked) == columns.size() ? stTicked : stPartly;
}

void TExportSelection::BuildFromGrid(const std::vector<TGridBand>& bands)
{
    bands_.clear();
    for (const TGridBand& band : bands) {
        TBandNode node{{piBand, stClear, band.Caption}, {}};
        for (const TGridColumn& column : band.Columns)
            node.Columns.push_back({piColumn, column.Shown ? uint8_t(stTicked) : uint8_t(stClear), column.Caption});
        // The columns keep their own ticks under a hidden band, so a clear band may hold ticked
        // columns.
        node.Node.State = band.Shown ? StateOfColumns(node.Columns) : uint8_t(stClear);
        bands_.push_back(std::move(node));
    }
}

void TExportSelection::ClickColumn(size_t band, size_t column)
{
    // at() throws std::out_of_range on a bad index, before any state is changed.
    TBandNode& node = bands_.at(band);
    uint8_t& state = node.Columns.at(column).State;
    state = state == stTicked ? stClear : stTicked;
    node.Node.State = StateOfColumns(node.Columns);
}

void TExportSelection::ClickBand(size_t band)
{
    TBandNode& node = bands_.at(band);
    const uint8_t state = IsTicked(node.Node.State) ? stClear : stTicked;
    node.Node.State = state;
    for (TNode& column : node.Columns)
        column.State = state;
}

void TExportSelection::SetAll(bool ticked)
{
    for (TBandNode& band : bands_) {
        band.Node.State = ticked ? stTicked : stClear;
        for (TNode& column : band.Columns)
            column.State = band.Node.State;
    }
}

// An empty tree gives true, since all_of holds for an empty range; AnyTicked gives false for it.
bool TExportSelection::AllTicked() const
{
    return std::all_of(bands_.begin(), bands_.end(), [](const TBandNode& band) {
        return IsTicked(band.Node.State)
               && std::all_of(band.Columns.begin(), band.Columns.end(),
                              [](const TNode& column) { return IsTicked(column.State); });
    });
}

// The columns are looked at as well as the band, because a hidden band is clear while its columns
// may be ticked.
bool TExportSelection::AnyTicked() const
{
    return std::any_of(bands_.begin(), bands_.end(), [](const TBandNode& band) {
        return IsTicked(band.Node.State)
               || std::any_of(band.Columns.begin(), band.Columns.end(),
                              [](const TNode& column) { return IsTicked(column.State); });
    });
}

std::vector<TGridBand> TExportSelection::Apply(std::vector<TGridBand> bands) const
{
    auto bandNode = [this](const std::string& caption) -> const TNode* {
        for (const TBandNode& band : bands_)
            if (band.Node.Caption == caption)
                return &band.Node;
        return nullptr;
    };
    // The search runs through all bands, not just the one being applied: if two bands each have a
    // column "Name", both columns take the state of the first "Name" node.
    auto columnNode = [this](const std::string& caption) -> const TNode* {
        for (const TBandNode& band : bands_)
            for (const TNode& column : band.Columns)
                if (column.Caption == caption)
                    return &column;
        return nullptr;
    };
    for (TGridBand& band : bands) {
        // A partly ticked band is shown; its columns decide one by one what appears in it.
        if (const TNode* node = bandNode(band.Caption))
            band.Shown = node->State != stClear;
        for (TGridColumn& column : band.Columns)
            if (const TNode* node = columnNode(column.Caption))
                column.Shown = node->State != stClear;
    }
    return bands;
}

bool TExportSelection::Save(const TPath& fileName, std::string& error) const
{
    QByteArray bytes;
    auto record = [&bytes](const TNode& node, bool hasChildren) {
        // The zero fill pads the caption. Offsets 0 to 2 hold picture, state and length, 3 to 32
        // the text and 33 the children flag, which makes 34 bytes.
        QByteArray entry(kRecordSize, '\0');
        const std::string caption = node.Caption.substr(0, kCaptionLength);
        entry[0] = char(node.Picture);
        entry[1] = char(node.State);
        entry[2] = char(caption.size());
        std::copy(caption.begin(), caption.end(), entry.begin() + 3);
        entry[kRecordSize - 1] = hasChildren ? 1 : 0;
        bytes += entry;
    };
    for (const TBandNode& band : bands_) {
        record(band.Node, !band.Columns.empty());
        for (const TNode& column : band.Columns)
            record(column, false);
    }
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed write
    // leaves an earlier selection file intact.
    QSaveFile file(PathToQString(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringToAnsi(file.errorString());
        return false;
    }
    return true;
}

TExportSelection::TLoadResult TExportSelection::Load(const TPath& fileName)
{
    QFile file(PathToQString(fileName));
    if (!file.exists())
        return TLoadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return TLoadResult::Unreadable;
    const QByteArray bytes = file.readAll();
    // Cleared only once the file is open, which is why Missing and Unreadable leave the nodes
    // alone.
    bands_.clear();
    qsizetype at = 0;
    for (; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        // The casts to uint8_t make a byte above 127 a large value instead of a negative one, so
        // the range checks below reject it.
        const auto picture = uint8_t(bytes[at]), state = uint8_t(bytes[at + 1]), length = uint8_t(bytes[at + 2]);
        const bool hasChildren = bytes[at + kRecordSize - 1] == 1;
        if (picture > piColumn || state < stTicked || state > stPartly || length > kCaptionLength)
            return TLoadResult::Damaged;
        TNode node{picture, state, std::string(bytes.constData() + at + 3, length)};
        // A band without columns is still a band.
        if (hasChildren || picture == piBand)
            bands_.push_back({std::move(node), {}});
        else if (!bands_.empty())
            bands_.back().Columns.push_back(std::move(node));
    }
    // A 70-byte file yields two records and stops at 68, so the two bytes left over make it
    // Damaged; an empty file is Loaded with no bands.
    return at == bytes.size() ? TLoadResult::Loaded : TLoadResult::Damaged;
}

TPath TExportSelection::FileName(const std::string& formatCaption)
{
    std::string name = formatCaption;
    // The lambda takes unsigned char because tolower is undefined for negative values. "CSV"
    // becomes "csvexp.dat".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return GetUserAppDataPath("") / (name + "exp.dat");
}
