#include "commonlib/ZelGridFont.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelConfig.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <cmath>

int GridRowHeight(int fontSize, int dpi)
{
    return int(std::nearbyint(fontSize * 1.75 * dpi / 72.0));
}

namespace {

void ApplyGridFontToControl(QWidget* control, const QFont& font, int rowHeight)
{
    if (auto* tree = qobject_cast<QTreeView*>(control)) {
        tree->setFont(font);
        return;
    }
    if (auto* table = qobject_cast<QTableView*>(control)) {
        table->setFont(font);
        table->verticalHeader()->setMinimumSectionSize(std::min(rowHeight, table->verticalHeader()->minimumSectionSize()));
        table->verticalHeader()->setDefaultSectionSize(rowHeight);
        return;
    }
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ApplyGridFontToControl(child, font, rowHeight);
}

} // namespace

void ApplyGridFont(QWidget* control, const std::string& fontName, int fontSize)
{
    if (!control)
        return;
    QFont font(AnsiToQString(fontName));
    font.setPointSize(fontSize);
    ApplyGridFontToControl(control, font, GridRowHeight(fontSize, control->logicalDpiY()));
}

void ApplyGridFontSettings(QWidget* control)
{
    const TTavrikConfiguration settings;
    ApplyGridFont(control, settings.GetGridsFontName(), settings.GetGridsFontSize());
}

namespace {

std::string GridLayoutKey(const std::string& name)
{
    return "\\Software\\Tavrik\\Manager\\grids\\" + name;
}

constexpr std::string_view kLayoutValue = "Layout";

} // namespace

bool LoadTreeListLayout(QHeaderView* header, const std::string& name)
{
    if (!header)
        return false;
    const TRegistry key(GridLayoutKey(name), HKEY_CURRENT_USER);
    if (!key.ValueExists(kLayoutValue))
        return false;
    return header->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(key.ReadString(kLayoutValue))));
}

void SaveTreeListLayout(const QHeaderView* header, const std::string& name)
{
    if (!header)
        return;
    TRegistry key(GridLayoutKey(name), HKEY_CURRENT_USER);
    key.WriteString(kLayoutValue, header->saveState().toBase64().toStdString());
}
