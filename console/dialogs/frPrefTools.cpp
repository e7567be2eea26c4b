#include "console/dialogs/frPrefTools.h"

#include "console/dialogs/FConfigClientTools.h"

#include "console/project/OConfig.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TransConsts.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelVirtualTreeView.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

const std::vector<std::string_view> ExternalToolConstants = {
    "$NAME$",     "$DESCRIPTION$", "$ADDRESS$",  "$LOGIN$",    "$PASSWORD$", "$ZIPCODE$", "$COUNTRY$", "$FIRSTNAME$",
    "$COMPANY$",  "$EMAIL$",       "$LASTNAME$", "$LOCATION$", "$CUSTOM1$",  "$CUSTOM2$", "$CUSTOM3$", "$CITY$",
};

namespace {

constexpr int kToolIndexRole = Qt::UserRole;

std::string Message(int number) { return GlobalTranslationContainer().GetMessage(number); }

// Names and paths sort in natural order.
class TToolItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return CompareNatural(QStringToAnsi(text(column)), QStringToAnsi(other.text(column))) < 0;
    }
};

QPushButton* SideButton(QVBoxLayout* layout, const char* name, const char* caption)
{
    auto* button = new QPushButton(caption, layout->parentWidget());
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

} // namespace

std::string NormalizeToolOptions(const std::string& options)
{
    // Blanks between double quotes belong to one argument (a path, a title): they stay as typed.
    std::string result;
    bool inQuotes = false;
    size_t kept = 0;   // the end of the text that trailing blanks may not shorten
    for (char c : options) {
        if (c == '"')
            inQuotes = !inQuotes;
        const bool blank = !inQuotes && (c == ' ' || c == '\t');
        if (blank && !result.empty() && result.back() == ' ' && result.size() > kept)
            continue;
        result += blank ? ' ' : c;
        if (!blank)
            kept = result.size();
    }
    result.resize(kept);
    return result;
}

TfrmPrefToolsGrid::TfrmPrefToolsGrid(TGlobalConfig& global, QWidget* parent)
    : TfrmPrefBasic(parent)
    , global_(global)
{
    setObjectName("frmPrefToolsGrid");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lvTools = new QTreeWidget(this);
    lvTools->setObjectName("lvTools");
    lvTools->setHeaderLabels({"ToolName", "Path"});
    lvTools->setRootIsDecorated(false);
    lvTools->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTools->setColumnWidth(0, 148);
    lvTools->setColumnWidth(1, 168);
    lvTools->header()->setSectionsClickable(true);
    layout->addWidget(lvTools, 1);
    auto* side = new QVBoxLayout();
    layout->addLayout(side);
    auto* sidePanel = new QWidget(this);
    sidePanel->setObjectName("panSide");
    auto* buttons = new QVBoxLayout(sidePanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    btAdd = SideButton(buttons, "btAdd", "&Add");
    btModify = SideButton(buttons, "btModify", "&Modify");
    btRemove = SideButton(buttons, "btRemove", "&Remove");
    buttons->addStretch(1);
    labCount = new QLabel(sidePanel);
    labCount->setObjectName("labCount");
    buttons->addWidget(labCount);
    side->addWidget(sidePanel);

    connect(btAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(btModify, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(btRemove, &QPushButton::clicked, this, [this] { RemoveClick(); });
    connect(lvTools, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(lvTools, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (btModify->isEnabled())
            ModifyClick();
    });
    connect(lvTools->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ToggleTreeSort(lvTools, column); });
}

void TfrmPrefToolsGrid::Retranslate()
{
    TfrmPrefBasic::Retranslate();
    lvTools->setHeaderLabels({AnsiToQString(Translator->TranslateText("ToolName")),
                              AnsiToQString(Translator->TranslateText("Path"))});
}

int TfrmPrefToolsGrid::SelectedTool() const
{
    const QList<QTreeWidgetItem*> selected = lvTools->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(0, kToolIndexRole).toInt();
}

void TfrmPrefToolsGrid::SelectTool(int index)
{
    lvTools->clearSelection();
    for (int row = 0; row < lvTools->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvTools->topLevelItem(row);
        if (item->data(0, kToolIndexRole).toInt() == index) {
            item->setSelected(true);
            lvTools->setCurrentItem(item);
        }
    }
    UpdateButtons();
}

void TfrmPrefToolsGrid::Rebuild()
{
    tools_ = global_.ExternalTools;
    lvTools->clear();
    for (size_t i = 0; i < tools_.size(); ++i) {
        auto* item = new TToolItem(lvTools, {AnsiToQString(tools_[i].Name), PathToQString(tools_[i].Path)});
        item->setData(0, kToolIndexRole, static_cast<int>(i));
    }
    labCount->setText(AnsiToQString(Format(CommonText("%d item(s)"), {static_cast<int>(tools_.size())})));
    UpdateButtons();
}

void TfrmPrefToolsGrid::WriteBack() { global_.ExternalTools = tools_; }

void TfrmPrefToolsGrid::UpdateButtons()
{
    btAdd->setEnabled(!global_.IsExternalToolListFull());
    const bool selected = SelectedTool() >= 0;
    btModify->setEnabled(selected);
    btRemove->setEnabled(selected);
}

void TfrmPrefToolsGrid::LoadSettings(TTavrikConfiguration&)
{
    Rebuild();
    if (!tools_.empty())
        SelectTool(0);
}

void TfrmPrefToolsGrid::SaveSettings(TTavrikConfiguration&) { WriteBack(); }

void TfrmPrefToolsGrid::AddClick()
{
    if (!ShowExternalToolConfig(std::string(), global_, this))
        return;
    Rebuild();
    SelectTool(static_cast<int>(tools_.size()) - 1);
}

void TfrmPrefToolsGrid::ModifyClick()
{
    const int selected = SelectedTool();
    if (selected < 0)
        return;
    std::vector<std::string> others;
    for (size_t i = 0; i < tools_.size(); ++i)
        if (static_cast<int>(i) != selected)
            others.push_back(tools_[i].Name);
    const std::string name = tools_[static_cast<size_t>(selected)].Name;
    if (!ShowExternalToolConfig(name, global_, this))
        return;
    Rebuild();
    // The tool keeps the selection by its name, or by being the one whose name changed.
    for (size_t i = 0; i < tools_.size(); ++i)
        if (tools_[i].Name == name || std::find(others.begin(), others.end(), tools_[i].Name) == others.end()) {
            SelectTool(static_cast<int>(i));
            return;
        }
}

void TfrmPrefToolsGrid::RemoveClick()
{
    QTreeWidgetItem* current = lvTools->selectedItems().value(0);
    if (!current)
        return;
    const int row = lvTools->indexOfTopLevelItem(current);
    QTreeWidgetItem* next = lvTools->topLevelItem(row > 0 ? row - 1 : row + 1);
    const std::string nextName = next ? QStringToAnsi(next->text(0)) : std::string();
    const auto removed = tools_.begin() + current->data(0, kToolIndexRole).toInt();
    tools_.erase(removed);
    WriteBack();
    Rebuild();
    for (size_t i = 0; next && i < tools_.size(); ++i)
        if (tools_[i].Name == nextName)
            SelectTool(static_cast<int>(i));
}

TfrmPrefToolsExternal::TfrmPrefToolsExternal(TGlobalConfig& global, QWidget* parent)
    : TfrmPrefBasic(parent)
    , global_(global)
{
    setObjectName("frmPrefToolsExternal");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frmToolsGrid = new TfrmPrefToolsGrid(global, this);
    layout->addWidget(frmToolsGrid, 1);
    QGroupBox* options = PrefGroup("gbOptions", "Options", this);
    auto* optionsLayout = new QVBoxLayout(options);
    cbWarning = new QCheckBox("Display a warning in case of empty parameter.", options);
    cbWarning->setObjectName("cbWarning");
    optionsLayout->addWidget(cbWarning);
    layout->addWidget(options);
}

void TfrmPrefToolsExternal::LoadSettings(TTavrikConfiguration& config)
{
    frmToolsGrid->LoadSettings(config);
    cbWarning->setChecked(global_.Warning);
}

void TfrmPrefToolsExternal::SaveSettings(TTavrikConfiguration& config)
{
    global_.Warning = cbWarning->isChecked();
    frmToolsGrid->SaveSettings(config);
}

void TfrmPrefToolsExternal::Retranslate()
{
    TfrmPrefBasic::Retranslate();
    frmToolsGrid->Retranslate();
}

TfrmPrefToolsTavrik::TfrmPrefToolsTavrik(TGlobalConfig& global, QWidget* parent)
    : TfrmPrefBasic(parent)
    , global_(global)
{
    setObjectName("frmPrefToolsTavrik");
    auto* layout = new QHBoxLayout(this);
    const auto add = [&](const char* name, const char* caption, QStyle::StandardPixmap picture,
                         std::vector<uint8_t> kinds) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(caption);
        button->setIcon(style()->standardIcon(picture));
        button->setIconSize(QSize(48, 48));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFixedSize(150, 100);
        layout->addWidget(button);
        // The registered versions change at once, as the tool list does.
        connect(button, &QToolButton::clicked, this,
                [this, kinds] { ShowClientToolsConfig(global_.ClientTools, kinds, this); });
        return button;
    };
    layout->addStretch(1);
    btFirewall = add("btFirewall", "Firewall", QStyle::SP_ComputerIcon, {0, 1, 2});
    btKeelgate = add("btKeelgate", "Keelgate", QStyle::SP_DriveNetIcon, {4, 5});
    layout->addStretch(1);
}

TforExternalToolConfig::TforExternalToolConfig(const std::string& name, TGlobalConfig& global, QWidget* owner)
    : TforBasic(owner)
    , name_(name)
    , global_(global)
{
    setObjectName("forExternalToolConfig");
    setWindowTitle("External tool config");
    auto* form = new QFormLayout(ClientArea());
    const auto row = [&](const char* editName, const char* buttonName, QToolButton*& button) {
        auto* line = new QHBoxLayout();
        auto* edit = new QLineEdit(ClientArea());
        edit->setObjectName(editName);
        line->addWidget(edit, 1);
        button = new QToolButton(ClientArea());
        button->setObjectName(buttonName);
        button->setText("...");
        line->addWidget(button);
        return std::make_pair(edit, line);
    };
    edName = new QLineEdit(ClientArea());
    edName->setObjectName("edName");
    form->addRow("ToolName :", edName);
    auto [path, pathLine] = row("edPath", "btPath", btPath);
    edPath = path;
    form->addRow("Path :", pathLine);
    auto [options, optionsLine] = row("edOptions", "btOptions", btOptions);
    edOptions = options;
    form->addRow("Options :", optionsLine);
    labPasswordWarning = new QLabel(
        "The password is passed on the tool's command line, where other users of this computer can read it.",
        ClientArea());
    labPasswordWarning->setObjectName("labPasswordWarning");
    labPasswordWarning->setWordWrap(true);
    labPasswordWarning->setStyleSheet("color: #a00000;");
    form->addRow(labPasswordWarning);
    resize(520, 190);

    const std::vector<TExternalTool>& tools = global_.ExternalTools;
    if (!name_.empty())
        for (size_t i = 0; i < tools.size(); ++i)
            if (tools[i].Name == name_) {
                index_ = static_cast<int>(i);
                edName->setText(AnsiToQString(tools[i].Name));
                edPath->setText(PathToQString(tools[i].Path));
                edOptions->setText(QString::fromUtf8(tools[i].Options));
                break;
            }
    // The path and the options are the system's text: they keep every letter.
    SetEditHoldsPath(edPath);
    SetEditHoldsPath(edOptions);
    connect(edName, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    connect(edPath, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    connect(edOptions, &QLineEdit::textChanged, this, [this] {
        labPasswordWarning->setVisible(edOptions->text().contains("$PASSWORD$", Qt::CaseInsensitive));
    });
    connect(btPath, &QToolButton::clicked, this, [this] {
        const QString filter = AnsiToQString(Message(1296) + "|" + Message(1293));
        QStringList filters;
        const QStringList parts = filter.split('|');
        for (int i = 0; i + 1 < parts.size(); i += 2)
            filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
        const QString file = QFileDialog::getOpenFileName(this, QString(), edPath->text(), filters.join(";;"));
        if (!file.isEmpty())
            edPath->setText(file);
    });
    connect(btOptions, &QToolButton::clicked, this, [this] { AddConstants(); });
    UpdateOk();
    labPasswordWarning->setVisible(edOptions->text().contains("$PASSWORD$", Qt::CaseInsensitive));
}

void TforExternalToolConfig::UpdateOk() { bOK->setEnabled(!edName->text().isEmpty() && !edPath->text().isEmpty()); }

void TforExternalToolConfig::AddConstants()
{
    const int cursor = edOptions->cursorPosition();
    std::vector<std::string> constants;
    if (!ShowConstantsChooser(constants, this) || constants.empty())
        return;
    std::string inserted;
    for (const std::string& constant : constants)
        inserted += (inserted.empty() ? "" : " ") + constant;
    QString text = edOptions->text();
    text.insert(cursor, AnsiToQString(inserted));
    edOptions->setText(text);
    edOptions->setCursorPosition(cursor + static_cast<int>(inserted.size()));
}

bool TforExternalToolConfig::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforBasic::CloseQuery(result);
    const std::string name = QStringToAnsi(edName->text());
    std::vector<TExternalTool>& tools = global_.ExternalTools;
    if (!SameText(name, name_))
        for (size_t i = 0; i < tools.size(); ++i)
            if (static_cast<int>(i) != index_ && SameText(tools[i].Name, name)) {
                ZelShowMessageFmt(Message(465), {name}, kMessageError);
                return false;
            }
    if (!QFileInfo(edPath->text()).isFile()) {
        edPath->setFocus();
        ZelShowMessage(Message(1251), kMessageError);
        return false;
    }
    const TExternalTool tool{name, QStringToPath(edPath->text()),
                             NormalizeToolOptions(edOptions->text().toUtf8().toStdString())};
    if (index_ < 0)
        tools.push_back(tool);
    else
        tools[static_cast<size_t>(index_)] = tool;
    return true;
}

TforOptionSelect::TforOptionSelect(std::vector<std::string>& constants, QWidget* owner)
    : QDialog(owner)
    , constants_(constants)
{
    setObjectName("forOptionSelect");
    setWindowTitle("Select constants");
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel("Constants :", this);
    caption->setObjectName("labConstants");
    layout->addWidget(caption);
    lvConstants = new QListWidget(this);
    lvConstants->setObjectName("lvConstants");
    lvConstants->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (std::string_view constant : ExternalToolConstants)
        lvConstants->addItem(AnsiToQString(constant));
    layout->addWidget(lvConstants, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btAdd = new QPushButton("Add", this);
    btAdd->setObjectName("btAdd");
    btCancel = new QPushButton("Cancel", this);
    btCancel->setObjectName("btCancel");
    buttons->addWidget(btAdd);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    resize(240, 400);
    connect(btAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvConstants, &QListWidget::itemDoubleClicked, this, [this] { AddClick(); });
}

void TforOptionSelect::AddClick()
{
    const QList<QListWidgetItem*> selected = lvConstants->selectedItems();
    if (selected.isEmpty())
        return;
    for (const QListWidgetItem* item : selected)
        constants_.push_back(QStringToAnsi(item->text()));
    accept();
}

bool ShowExternalToolConfig(const std::string& name, TGlobalConfig& global, QWidget* owner)
{
    if (name.empty() && global.IsExternalToolListFull())
        return false;
    TforExternalToolConfig window(name, global, owner);
    return window.exec() == QDialog::Accepted;
}

bool ShowConstantsChooser(std::vector<std::string>& constants, QWidget* owner)
{
    TforOptionSelect window(constants, owner);
    return window.exec() == QDialog::Accepted;
}
