#include "console/dialogs/UfrmConfSupervise.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const char* const DefaultComparisonParams = "\"%F1\" \"%F2\"";

TfrmConfSupervise::TfrmConfSupervise(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frmConfSupervise");
    auto* layout = new QVBoxLayout(this);
    cbConfSupervise = new QCheckBox("Use the Configuration monitoring", this);
    cbConfSupervise->setObjectName("cbConfSupervise");
    layout->addWidget(cbConfSupervise);

    auto* policy = new QGroupBox("Validation password policy", this);
    policy->setObjectName("gbPasswordPolicy");
    auto* policyLayout = new QFormLayout(policy);
    cbPasswordPolicy = new QComboBox(policy);
    cbPasswordPolicy->setObjectName("cbPasswordPolicy");
    cbPasswordPolicy->addItems({"Default password", "One password for all", "One password per firewall"});
    policyLayout->addRow(cbPasswordPolicy);
    edPassword = new QLineEdit(policy);
    edPassword->setObjectName("edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    edConfirmPassword = new QLineEdit(policy);
    edConfirmPassword->setObjectName("edConfirmPassword");
    edConfirmPassword->setEchoMode(QLineEdit::Password);
    policyLayout->addRow("Password:", edPassword);
    policyLayout->addRow("Confirm Password:", edConfirmPassword);
    layout->addWidget(policy);

    auto* tool = new QGroupBox("Comparison tool", this);
    tool->setObjectName("gbComparisonTool");
    auto* toolLayout = new QFormLayout(tool);
    auto* pathRow = new QHBoxLayout();
    edToolPath = new QLineEdit(tool);
    SetEditHoldsPath(edToolPath);   // a file name: it keeps every letter
    edToolPath->setObjectName("edToolPath");
    edToolPath->setReadOnly(true);
    btToolPath = new QPushButton("...", tool);
    btToolPath->setObjectName("btToolPath");
    btToolPath->setFixedWidth(30);
    pathRow->addWidget(edToolPath);
    pathRow->addWidget(btToolPath);
    toolLayout->addRow("Tool path", pathRow);
    edArguments = new QLineEdit(tool);
    edArguments->setObjectName("edArguments");
    toolLayout->addRow("Argument line", edArguments);
    labExample = new QLabel(tool);
    labExample->setObjectName("labExample");
    toolLayout->addRow(QString(), labExample);
    btDefaultParams = new QPushButton("Set default parameters", tool);
    btDefaultParams->setObjectName("btDefaultParams");
    toolLayout->addRow(QString(), btDefaultParams);
    izHelp = new TZelInfoZone(tool);
    izHelp->setObjectName("izHelp");
    izHelp->SetCaption("To view the modifications, choose a program that shows the differences between two files. "
                       "The argument line must hold <b>%F1</b> (the locally validated file) and <b>%F2</b> (the "
                       "appliance's file), each between double quotes when file names can hold blanks, and any other "
                       "arguments of the program.");
    toolLayout->addRow(izHelp);
    layout->addWidget(tool);
    labInformation = new QLabel(
        "After activated the Configuration monitoring you must make validated backup to begin the monitoring", this);
    labInformation->setObjectName("labInformation");
    labInformation->setWordWrap(true);
    layout->addWidget(labInformation);
    layout->addStretch(1);

    connect(cbConfSupervise, &QCheckBox::clicked, this, &TfrmConfSupervise::UpdateEnabled);
    connect(cbPasswordPolicy, &QComboBox::currentIndexChanged, this, &TfrmConfSupervise::UpdatePasswordEnabled);
    connect(edToolPath, &QLineEdit::textChanged, this, &TfrmConfSupervise::UpdateExample);
    connect(edArguments, &QLineEdit::textChanged, this, &TfrmConfSupervise::UpdateExample);
    connect(btDefaultParams, &QPushButton::clicked, this, [this] { edArguments->setText(DefaultComparisonParams); });
    connect(btToolPath, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, "Select the application to make the file comparison",
                                                          QDir::rootPath(), "Application (*);;All files (*)");
        if (!file.isEmpty())
            edToolPath->setText(file);
    });
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    UpdateEnabled();
}

void TfrmConfSupervise::Initialize()
{
    Translator->AttachToRepository();
    Translator->Translate();
}

void TfrmConfSupervise::UpdateEnabled()
{
    const bool on = cbConfSupervise->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{cbPasswordPolicy, edToolPath, edArguments, btToolPath})
        control->setEnabled(on);
    UpdatePasswordEnabled();
}

void TfrmConfSupervise::UpdatePasswordEnabled()
{
    const bool enabled = cbConfSupervise->isChecked() && cbPasswordPolicy->currentIndex() == 1;
    edPassword->setEnabled(enabled);
    edConfirmPassword->setEnabled(enabled);
}

void TfrmConfSupervise::UpdateExample()
{
    std::string line = QStringToAnsi(edArguments->text());
    line = ReplaceAllText("%F1", "Validated files", line);
    line = ReplaceAllText("%F2", "Firewall files", line);
    labExample->setText(edToolPath->text() + " " + AnsiToQString(line));
}
