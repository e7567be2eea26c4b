// The log grid's column layout: each family's columns, bands, widths and
// "&Fit to screen" from its layout in the settings (logdesk/data/LogGridLayout),
// the user's moves and resizes kept there, and the column form.

#include "logdesk/views/FGridFiles.h"

#include "logdesk/views/BandedHeader.h"
#include "logdesk/views/LogGridView.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogdeskConfiguration.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelUtils.h"
#include "compo/ZelMessageDlg.h"

#include <QAction>
#include <QHeaderView>
#include <QResizeEvent>

#include <algorithm>

namespace {

// "FitToScreen" followed by this name holds the family's "&Fit to screen".
std::string FitSetting(TLog type)
{
    return "Grid" + LogKey(type);
}

} // namespace

// Applies the family's layout to the header: order, visibility and widths first, then bands,
// grouping, font and fitting. When the layout cannot be read, the reason goes to the status line
// and the header stays as it was.
void TforSimpleFiles::LoadGridConfiguration(TLog type)
{
    try {
        const std::optional<TLogGridLayout> saved = LoadLogLayout(type);
        layout_ = saved ? *saved : DefaultLayout(type);
        // Each band shows its own columns: the bands in order, each with its columns in theirs.
        std::stable_sort(layout_.Columns.begin(), layout_.Columns.end(),
                         [](const TLogColumnLayout& a, const TLogColumnLayout& b) { return a.Band < b.Band; });
    } catch (const std::exception& error) {
        Status("LoadGridConfiguration(): " + ClassNameOf(error) + " " + error.what());
        return;
    }
    QHeaderView* header = dbgAnalyse->horizontalHeader();
    // Moving and resizing sections below looks like a user's change. ColumnMoved and
    // ColumnLayoutChanged return at once while this is set, so a half-applied layout is not saved
    // over the stored one.
    applyingLayout_ = true;
    for (size_t position = 0; position < layout_.Columns.size(); ++position) {
        const TLogColumnLayout& column = layout_.Columns[position];
        const int logical = LogFieldIndex(column.Field);
        // The logical index is the field's index and never changes; only the visual position
        // moves. Positions are filled from the left, so each section comes from the right of those
        // already placed and leaves them where they are.
        header->moveSection(header->visualIndex(logical), int(position));
        dbgAnalyse->setColumnHidden(logical, !layout_.IsVisible(column.Field));
        // A width of 0 means none was kept; ApplyFitToScreen at the end measures such a column.
        if (column.Width > 0)
            header->resizeSection(logical, column.Width);
    }
    // Indexed by logical column, with -1 for a field the layout does not hold.
    std::vector<int> bands(LogFields().size(), -1);
    for (const TLogColumnLayout& column : layout_.Columns)
        bands[size_t(LogFieldIndex(column.Field))] = column.Band;
    std::vector<QString> captions;
    for (const std::string& caption : LogBandCaptions())
        captions.push_back(AnsiToQString(TranslateResourceString(caption)));
    hdrAnalyse->SetBands(std::move(bands), std::move(captions));
    miFitToScreen->setChecked(source_.Configuration().GetFitToScreen(FitSetting(type)));
    // Cleared before the calls below, since FitColumns sets and clears the same flag itself and it
    // does not nest.
    applyingLayout_ = false;
    ShowGrouping();
    // The font comes before the fitting, because widths measured from the contents depend on it.
    ApplyGridFont();
    ApplyFitToScreen();
}

void TforSimpleFiles::SaveGridConfiguration(TLog type)
{
    QHeaderView* header = dbgAnalyse->horizontalHeader();
    // Starts from a copy so that what the header does not know, such as the grouped fields, is
    // kept; only the columns are rebuilt, in their visual order.
    TLogGridLayout layout = layout_;
    layout.Columns.clear();
    // Fitted to the screen, the widths follow the grid's: none is kept.
    const bool fitted = miFitToScreen->isChecked();
    for (int position = 0; position < header->count(); ++position) {
        const int logical = header->logicalIndex(position);
        const std::string field = LogFields()[size_t(logical)].Name;
        // The header holds no band numbers, so they come from layout_. A caller that changes a
        // column's band must do so there before saving.
        const TLogColumnLayout* before = layout_.Column(field);
        layout.Columns.push_back({field, before ? before->Band : 0, !header->isSectionHidden(logical),
                                  fitted ? 0 : header->sectionSize(logical)});
    }
    // A column shown by the user shows its band too.
    for (const TLogColumnLayout& column : layout.Columns)
        if (column.Shown)
            layout.BandShown[size_t(column.Band)] = true;
    try {
        SaveLogLayout(type, layout);
        source_.Configuration().SetFitToScreen(FitSetting(type), fitted);
        // Replaced only after both settings are written; if either write throws, layout_ keeps its
        // former value.
        layout_ = std::move(layout);
    } catch (const std::exception& error) {
        Status("SaveGridConfiguration(): " + ClassNameOf(error) + " " + error.what());
    }
}

// A kept width wins unless bestWidths is set: a column kept at 120 gets 120 again, or its measured
// width with bestWidths. Hidden columns are not measured.
void TforSimpleFiles::FitColumns(bool bestWidths)
{
    applyingLayout_ = true;
    QHeaderView* header = dbgAnalyse->horizontalHeader();
    for (const TLogColumnLayout& column : layout_.Columns) {
        const int logical = LogFieldIndex(column.Field);
        if (column.Width > 0 && !bestWidths)
            header->resizeSection(logical, column.Width);
        else if (!header->isSectionHidden(logical))
            dbgAnalyse->resizeColumnToContents(logical);
    }
    applyingLayout_ = false;
}

void TforSimpleFiles::ApplyFitToScreen()
{
    // Going back to the layout's widths before widening keeps repeated resizes from adding up, and
    // lets the columns shrink again when the grid does.
    FitColumns();
    if (miFitToScreen->isChecked())
        ScaleColumnsToWidth();
}

void TforSimpleFiles::BestFitColumns()
{
    ShowWait("");
    FitColumns(true);
    if (miFitToScreen->isChecked())
        ScaleColumnsToWidth();
    HideWait();
}

void TforSimpleFiles::ScaleColumnsToWidth()
{
    // Narrower than the grid, the columns widen together to its width; wider,
    // they keep their widths (no text is cut) and the grid scrolls.
    QHeaderView* header = dbgAnalyse->horizontalHeader();
    const int available = dbgAnalyse->viewport()->width();
    std::vector<int> shown;
    int64_t total = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            shown.push_back(logical);
            total += header->sectionSize(logical);
        }
    }
    // Also keeps the division below from a zero total.
    if (shown.empty() || total <= 0 || total >= available)
        return;
    applyingLayout_ = true;
    int64_t left = available;
    for (size_t i = 0; i < shown.size(); ++i) {
        // The last column takes what the rounding leaves. Widths 100, 100 and 133 (total 333) in a
        // grid of 500 become 150, 150 and 200, where its own share would round down to 199 and
        // leave a gap.
        const int64_t width =
            i + 1 == shown.size() ? left : int64_t(header->sectionSize(shown[i])) * available / total;
        header->resizeSection(shown[i], int(width));
        left -= width;
    }
    applyingLayout_ = false;
}

bool TforSimpleFiles::eventFilter(QObject* watched, QEvent* event)
{
    // Only a change of width matters, and resizes that arrive while columns are being laid out are
    // ignored so that fitting does not start itself again. The event is still passed on.
    if (watched == dbgAnalyse->viewport() && event->type() == QEvent::Resize && !applyingLayout_
        && miFitToScreen->isChecked()) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            ApplyFitToScreen();
    }
    return QWidget::eventFilter(watched, event);
}

void TforSimpleFiles::ColumnMoved(int logical, int position)
{
    if (applyingLayout_)
        return;
    // A column dropped among the columns of another band joins that band.
    const QHeaderView* header = dbgAnalyse->horizontalHeader();
    // Looks from the new position in one direction, skipping hidden columns, and gives -1 when the
    // edge is reached.
    auto shownNeighbourBand = [&](int step) {
        for (int visual = position + step; visual >= 0 && visual < header->count(); visual += step)
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                return hdrAnalyse->BandOf(header->logicalIndex(visual));
        return -1;
    };
    const int left = shownNeighbourBand(-1), right = shownNeighbourBand(1);
    // The column keeps its band if either neighbour shares it. Between bands 1 and 2, a column of
    // band 2 stays there, while one of band 3 joins band 1; at the left edge it takes the right
    // neighbour's band.
    if (TLogColumnLayout* moved = layout_.Column(LogFields()[size_t(logical)].Name);
        moved && moved->Band != left && moved->Band != right)
        moved->Band = left >= 0 ? left : right;
    // Saving first takes the new order and band into layout_; loading then sorts by band and puts
    // the header in that order.
    SaveGridConfiguration(logType_);
    LoadGridConfiguration(logType_);
    RefreshCustomizeColumns(customize_);
}

void TforSimpleFiles::ColumnLayoutChanged()
{
    if (applyingLayout_)
        return;
    // No reload is needed here, as the header already shows the change.
    SaveGridConfiguration(logType_);
    RefreshCustomizeColumns(customize_);
}

void TforSimpleFiles::SetColumnShown(const std::string& field, bool shown)
{
    TLogColumnLayout* column = layout_.Column(field);
    if (!column)
        return;
    column->Shown = shown;
    if (shown)
        layout_.BandShown[size_t(column->Band)] = true;
    // The layout is written directly, not through SaveGridConfiguration, which would read the old
    // visibility back from the header. Loading then brings the header in line.
    SaveLogLayout(logType_, layout_);
    LoadGridConfiguration(logType_);
    ApplyDataOptions();
    RefreshCustomizeColumns(customize_);
}

void TforSimpleFiles::SetBandShown(int band, bool shown)
{
    // Only the band's own flag changes; the columns keep theirs. The band must be a valid index,
    // as it is not checked.
    layout_.BandShown[size_t(band)] = shown;
    SaveLogLayout(logType_, layout_);
    LoadGridConfiguration(logType_);
    ApplyDataOptions();
    RefreshCustomizeColumns(customize_);
}

void TforSimpleFiles::ResetLayouts()
{
    if (!ZelConfirm(TranslateResourceString("Are you sure to reset columns configuration") + " ?", kMessageInformation))
        return;
    ShowWait("");
    ApplyDefaultLayouts(true);
    LoadGridConfiguration(logType_);
    ApplyDataOptions();
    RefreshCustomizeColumns(customize_);
    HideWait();
}

TforCustomizeColumns* TforSimpleFiles::CustomizeForm() const
{
    // Null once the form has been destroyed, as the QPointer clears itself.
    return customize_.data();
}

void TforSimpleFiles::CustomizeClick()
{
    ShowCustomizeColumns(customize_, *this, this, miCustomize);
}

std::vector<TCustomizableGrid::TBand> TforSimpleFiles::CustomizeBands() const
{
    // Every band is created first, so that a column's band number can index the list; a band
    // without columns is still listed.
    std::vector<TBand> bands;
    for (int band = 0; band < kLogBandCount; ++band)
        bands.push_back({TranslateResourceString(LogBandCaptions()[size_t(band)]), bool(layout_.BandShown[size_t(band)]), {}});
    for (const TLogColumnLayout& column : layout_.Columns)
        bands[size_t(column.Band)].Columns.push_back(
            {column.Field, LogFields()[size_t(LogFieldIndex(column.Field))].Caption, column.Shown});
    return bands;
}
