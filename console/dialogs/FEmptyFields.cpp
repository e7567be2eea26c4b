#include "console/dialogs/FEmptyFields.h"

#include "commonlib/AnsiText.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelMessageDlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TforEmptyFields::TforEmptyFields(QWidget* owner) : TforBasic(owner)
{
    setObjectName("forEmptyFields");
    setWindowTitle(tr("List of empty fields"));
    resize(460, 300);
    auto* layout = new QVBoxLayout(ClientArea());
    Grid = new QTreeWidget(ClientArea());
    Grid->setObjectName("Grid");
    Grid->setRootIsDecorated(false);
    Grid->setHeaderLabels({tr("Name"), tr("Empty field(s)")});
    Grid->header()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 160);
    ApplyGridStyle(Grid);
    layout->addWidget(Grid);
    bCancel->hide();
}

void TforEmptyFields::Fill(const std::vector<std::string>& names, const std::vector<std::string>& fields)
{
    Grid->clear();
    for (size_t i = 0; i < names.size() && i < fields.size(); ++i)
        Grid->addTopLevelItem(new QTreeWidgetItem(QStringList{AnsiToQString(names[i]), AnsiToQString(fields[i])}));
}

bool ShowEmptyFields(const std::vector<std::string>& names, const std::vector<std::string>& fields, QWidget* owner)
{
    TforEmptyFields window(owner);
    window.Fill(names, fields);
    return window.exec() == mrOk;
}
