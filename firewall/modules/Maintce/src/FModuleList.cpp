/*
 * Fills a table from the shared libraries found in a folder, one row for each, with the version
 * and product read from the file. The constructor does this once and the rows are not refreshed
 * while the window is open. Launch shows the table for the folder of the running program.
 */
#include "firewall/modules/Maintce/src/FModuleList.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"
#include "platform/ModulePath.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TforModuleList::TforModuleList(const TPath& folder, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forModuleList");
    setWindowTitle("Modules list");
    SetCloseMode(true);
    bOK->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    lvModules = new QTreeWidget(ClientArea());
    lvModules->setObjectName("lvModules");
    lvModules->setHeaderLabels({ "Module", "Version", "Product" });
    lvModules->setRootIsDecorated(false);
    lvModules->setAlternatingRowColors(true);
    lvModules->setUniformRowHeights(true);
    layout->addWidget(lvModules);
    const QDir dir(PathToQString(folder));
    // Plain files of this folder alone, sorted by name; subfolders are not searched, and a folder
    // that doesn't exist gives an empty table.
    for (const QString& name : dir.entryList({ "*.so" }, QDir::Files, QDir::Name)) {
        TVersionInfo info;
        // A library without a readable version record keeps its row, with "-" as version and no
        // product.
        const bool known = ReadFileVersionInfo(QStringToPath(dir.filePath(name)), info);
        auto* item = new QTreeWidgetItem(lvModules);
        item->setText(colFile, name);
        item->setText(colVersion, known ? QString::fromStdString(FormatVersionParts(info, 15, '.')) : "-");
        item->setText(colProduct, known ? QString::fromUtf8(info.ProductName) : QString());
    }
    lvModules->header()->setSectionResizeMode(colFile, QHeaderView::ResizeToContents);
    lvModules->header()->setSectionResizeMode(colVersion, QHeaderView::ResizeToContents);
    resize(520, 460);
}

void TforModuleList::Launch()
{
    TforModuleList form(GetProgramFileName().Folder().Bytes());
    form.exec();
}
