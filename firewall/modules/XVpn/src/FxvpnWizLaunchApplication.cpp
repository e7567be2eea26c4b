#include "firewall/modules/XVpn/src/FxvpnWizLaunchApplication.h"

#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelInputQuery.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

bool HoldsLineBreak(const std::string& s)
{
    return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// One argument for a POSIX shell: as it stands when it holds only characters
// that mean nothing there, otherwise between single quotes ("'" written '\'').
std::optional<std::string> Sh(const std::string& s)
{
    if (HoldsLineBreak(s))
        return std::nullopt;
    static const std::string plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./:=+,@";
    if (!s.empty() && s.find_first_not_of(plain) == std::string::npos)
        return s;
    std::string quoted = "'";
    for (char c : s)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// One argument for the Windows command interpreter: between double quotes when
// it holds a blank or an operator. A double quote or "%" has no literal form
// there, so such a value is refused.
std::optional<std::string> Cmd(const std::string& s)
{
    if (HoldsLineBreak(s) || s.find_first_of("\"%") != std::string::npos)
        return std::nullopt;
    if (s.empty() || s.find_first_of(" \t&|<>^(),;") != std::string::npos)
        return "\"" + s + "\"";
    return s;
}

} // namespace

std::optional<std::string> TFWizLaunchApplication::BuildCommand(const TLaunchCommand& l, std::string& refusedField)
{
    const bool windows = l.System == lsWindows;
    auto quote = [&](const std::string& s) { return windows ? Cmd(s) : Sh(s); };
    const std::optional<std::string> name = quote(l.Name);
    if (!name) {
        refusedField = "Application name";
        return std::nullopt;
    }
    std::string tail;
    for (const std::string& param : l.Params) {
        const std::optional<std::string> quoted = quote(param);
        if (!quoted) {
            refusedField = "Params list";
            return std::nullopt;
        }
        tail += " " + *quoted;
    }
    const std::optional<std::string> xserver = Sh(l.XServerPath);
    if (l.System == lsLinux && !xserver) {
        refusedField = "X-Server Path";
        return std::nullopt;
    }
    switch (l.System) {
    case lsWindows:
        return l.Application ? *name + tail : "start \"vpnssl shell\" " + *name + tail;
    case lsMacOS:
        if (l.Application)
            return "/bin/sh -c " + *Sh("open -a " + *name + tail);
        return "/Applications/Utilities/Terminal.app/Contents/MacOS/Terminal -Shell " + *Sh(*name + tail);
    case lsLinux:
        if (l.Application)
            return *xserver + " -e " + *name + tail;
        return "/bin/sh -c " + *Sh(*xserver + " -x " + *name + tail);
    case lsOther:
        break;
    }
    return *name + tail;
}

TFWizLaunchApplication::TFWizLaunchApplication(QWidget* owner)
    : TforCustomWizard(owner)
{
    setObjectName("FWizLaunchApplication");
    setWindowTitle("External launch application Wizard");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    AddPage(BuildSystemPage(), "tsOperationSystem");
    AddPage(BuildApplicationPage(), "tsApplicationConfiguration");
    translator_ = new TTranslator(this);
    translator_->AttachToRepository();
    translator_->Translate();
}

QWidget* TFWizLaunchApplication::BuildSystemPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    aizInfoCreationExternalApplication = new TZelInfoZone(page);
    aizInfoCreationExternalApplication->setObjectName("aizInfoCreationExternalApplication");
    aizInfoCreationExternalApplication->SetCaption(
        "Use this wizard to define commands or programs that will run on the clients machines.<br><br>This will "
        "help you to run any program that needs to be executed before or after a machine will run the VPN SSL "
        "applet.");
    aizInfoCreationExternalApplication->setMinimumHeight(90);
    layout->addWidget(aizInfoCreationExternalApplication);
    rgOperationSystem = new QGroupBox("Choose operation system", page);
    rgOperationSystem->setObjectName("rgOperationSystem");
    operationSystems = new QButtonGroup(this);
    auto* systems = new QVBoxLayout(rgOperationSystem);
    int index = 0;
    for (const char* caption : {"Windows", "Mac OS", "Linux", "Other"}) {
        auto* button = new QRadioButton(caption, rgOperationSystem);
        operationSystems->addButton(button, index++);
        systems->addWidget(button);
    }
    operationSystems->button(lsWindows)->setChecked(true);
    connect(operationSystems, &QButtonGroup::idClicked, this, [this] { rgOperationSystemClick(); });
    layout->addWidget(rgOperationSystem);
    layout->addStretch();
    return page;
}

QWidget* TFWizLaunchApplication::BuildApplicationPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    rgApplicationType = new QGroupBox("Application type", page);
    rgApplicationType->setObjectName("rgApplicationType");
    applicationTypes = new QButtonGroup(this);
    auto* types = new QHBoxLayout(rgApplicationType);
    int index = 0;
    for (const char* caption : {"Command line", "Application"}) {
        auto* button = new QRadioButton(caption, rgApplicationType);
        applicationTypes->addButton(button, index++);
        types->addWidget(button);
    }
    applicationTypes->button(0)->setChecked(true);
    layout->addWidget(rgApplicationType);
    auto* form = new QFormLayout;
    neApplicationName = new QLineEdit(page);
    neApplicationName->setObjectName("neApplicationName");
    form->addRow("Application name", neApplicationName);
    neXServerPath = new QLineEdit(page);
    neXServerPath->setObjectName("neXServerPath");
    neXServerPath->setEnabled(false);
    form->addRow("X-Server Path", neXServerPath);
    layout->addLayout(form);
    auto* params = new QGroupBox("Params list", page);
    params->setObjectName("gbParams");
    auto* paramsLayout = new QHBoxLayout(params);
    tdxParams = new QTableWidget(0, 1, params);
    tdxParams->setObjectName("tdxParams");
    tdxParams->setHorizontalHeaderLabels({"Name"});
    tdxParams->horizontalHeader()->hide();
    tdxParams->horizontalHeader()->setStretchLastSection(true);
    tdxParams->verticalHeader()->hide();
    tdxParams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tdxParams->setSelectionBehavior(QAbstractItemView::SelectRows);
    paramsLayout->addWidget(tdxParams, 1);
    auto* buttons = new QVBoxLayout;
    bAdd = new QPushButton("&Add", params);
    bAdd->setObjectName("bAdd");
    bDelete = new QPushButton("&Delete", params);
    bDelete->setObjectName("bDelete");
    bDelete->setEnabled(false);
    buttons->addWidget(bAdd);
    buttons->addWidget(bDelete);
    buttons->addStretch();
    paramsLayout->addLayout(buttons);
    layout->addWidget(params, 1);
    connect(bAdd, &QPushButton::clicked, this, [this] { bAddClick(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { bDeleteClick(); });
    return page;
}

void TFWizLaunchApplication::rgOperationSystemClick()
{
    neXServerPath->setEnabled(operationSystems->checkedId() == lsLinux);
}

void TFWizLaunchApplication::bAddClick()
{
    std::string value;
    if (!ZelInputQuery(GlobalTranslationContainer().GetMessage(2058), GlobalTranslationContainer().GetMessage(2059),
            value, icAsTyped, false))
        return;
    const int row = tdxParams->rowCount();
    tdxParams->insertRow(row);
    tdxParams->setItem(row, 0, new QTableWidgetItem(AnsiToQString(value)));
    tdxParams->setCurrentCell(row, 0);
    bDelete->setEnabled(tdxParams->rowCount() > 0);
}

void TFWizLaunchApplication::bDeleteClick()
{
    const int row = tdxParams->currentRow();
    if (row >= 0)
        tdxParams->removeRow(row);
    bDelete->setEnabled(tdxParams->rowCount() > 0);
}

TLaunchCommand TFWizLaunchApplication::Choices() const
{
    TLaunchCommand launch;
    launch.System = static_cast<TLaunchSystem>(std::max(0, operationSystems->checkedId()));
    launch.Application = applicationTypes->checkedId() == 1;
    launch.Name = QStringToAnsi(neApplicationName->text());
    launch.XServerPath = QStringToAnsi(neXServerPath->text());
    for (int row = 0; row < tdxParams->rowCount(); ++row)
        launch.Params.push_back(QStringToAnsi(tdxParams->item(row, 0)->text()));
    return launch;
}

std::optional<std::string> TFWizLaunchApplication::BuildCommand(std::string& refusedField) const
{
    return BuildCommand(Choices(), refusedField);
}

void TFWizLaunchApplication::NextClicked(bool finish)
{
    if (!finish)
        return;
    if (Trim(QStringToAnsi(neApplicationName->text())).empty()) {
        ZelShowMessage(GlobalTranslationContainer().GetMessage(2060), kMessageError, taCenter, true);
        neApplicationName->setFocus();
        return;
    }
    std::string field;
    if (!BuildCommand(field)) {
        ZelShowMessageFmt(translator_->TranslateText("The value of \"%s\" holds a character that the system's "
                                                     "command line cannot take as it stands."),
            {translator_->TranslateText(field)},
            kMessageError, taCenter, true);
        return;
    }
    accept();
}

bool RunLaunchWizard(std::string& command)
{
    TFWizLaunchApplication wizard;
    if (wizard.exec() != QDialog::Accepted)
        return false;
    std::string field;
    command = wizard.BuildCommand(field).value_or(command);
    return true;
}
