/*
 * Builds the general options dialog in code as four tab pages, fills it from the configuration
 * whenever it is shown and writes it back when OK is pressed. Between the two, the controls hold
 * the edits, and shownLanguage_ keeps the language found at loading so that OK can tell a change.
 * Some buttons do not wait for OK: the default URL buttons write to the configuration and the
 * purge button deletes the cache files at once. A Ctrl+click on the bottom panel swaps the pages
 * for a list of the command line arguments, with the secrets masked.
 */
#include "logdesk/views/FGeneralOptions.h"

#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/views/FGridFiles.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/Languages.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "compo/OkCancelButtons.h"
#include "compo/Translator.h"
#include "compo/TypedTextCheck.h"
#include "compo/ZelMessageDlg.h"
#include "commonlib/OAddressBookV2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

constexpr int kResetLocationQuestion = 2475;

// Settings held as 8-bit text pass through here on their way to a control and through A on their
// way back. Paths use PathToQString and QStringToPath instead, so as not to lose letters.
QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

std::string A(const QString& text)
{
    return QStringToAnsi(text);
}

// The cache's own files: those directly in its folder.
QFileInfoList CacheFiles()
{
    // CacheSize and the purge both use this list, so the size shown covers exactly the files the
    // purge goes for. Subfolders are left out, hidden files are included, and a folder that does
    // not exist gives an empty list, hence size 0.
    return QDir(PathToQString(LogdeskFolders().LocalLogCache)).entryInfoList(QDir::Files | QDir::Hidden);
}

// The field takes the spare width and the button keeps its own. The layout has no parent yet: the
// caller must hand it to addLayout, which takes it over.
QHBoxLayout* Row(QWidget* field, QPushButton* button)
{
    auto* row = new QHBoxLayout();
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

} // namespace

// The order matters: the page methods create the controls that the connections below use, and the
// translator comes last, when the captions to translate exist. The settings are not read here but
// in showEvent.
TFSaisieGeneraleOptions::TFSaisieGeneraleOptions(QWidget* owner, TLoadLanguage loadLanguage,
                                                 TLogdeskCommandLine commandLine)
    : QDialog(owner), configuration_(std::make_unique<TLogdeskConfiguration>()),
      loadLanguage_(std::move(loadLanguage)), commandLine_(std::move(commandLine))
{
    setObjectName("FSaisieGeneraleOptions");
    setWindowTitle("General options");
    resize(560, 430);
    auto* layout = new QVBoxLayout(this);
    pcOptions = new QTabWidget(this);
    pcOptions->setObjectName("pcOptions");
    pcOptions->addTab(GeneralPage(), "General");
    pcOptions->addTab(LogPage(), "Log");
    pcOptions->addTab(ToolsPage(), "Tools");
    pcOptions->addTab(AddressBookPage(), "Address book");
    layout->addWidget(pcOptions, 1);
    memArg = new QPlainTextEdit(this);
    memArg->setObjectName("memArg");
    memArg->setReadOnly(true);
    memArg->hide();
    layout->addWidget(memArg, 1);
    panBoutonBas = new QWidget(this);
    panBoutonBas->setObjectName("panBoutonBas");
    // The panel is a plain QWidget, so its mouse events are caught by a filter on the dialog.
    // Clicks on the buttons go to the buttons and do not switch the view.
    panBoutonBas->installEventFilter(this);
    layout->addWidget(panBoutonBas);
    auto* buttons = new QHBoxLayout(panBoutonBas);
    buttons->setContentsMargins(0, 0, 0, 0);
    std::tie(btOk, btCancel) = AddOkCancelButtons(this, buttons, "btOk");

    connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
    // toggled is sent only when the state changes, so this alone would not set the right state at
    // loading; LoadSettings sets it itself.
    connect(cbTraceActive, &QCheckBox::toggled, cbEmptyOnStart, &QWidget::setEnabled);
    connect(cbFont4Grids, &QFontComboBox::currentFontChanged, this, [this] { UpdateFontSample(); });
    connect(ediFontSize, &QSpinBox::valueChanged, this, [this] { UpdateFontSample(); });
    connect(butPurgeKeepedLog, &QPushButton::clicked, this, [this] { butPurgeKeepedLogClick(); });
    connect(btnDefaultURL, &QPushButton::clicked, this, [this] { btnDefaultURLClick(); });
    connect(btnDefaultUrlHelp, &QPushButton::clicked, this, [this] { btnDefaultUrlHelpClick(); });
    connect(bResetAddressBookLocation, &QPushButton::clicked, this, [this] { bResetAddressBookLocationClick(); });
    connect(butDirSyslog, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), labDirSyslog->text());
        // A cancelled choice gives an empty name and leaves the former folder in place. The two
        // file choices below work the same way.
        if (!folder.isEmpty())
            labDirSyslog->setText(folder);
    });
    connect(butPacketAnalyzer, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), edPacketAnalyzer->text());
        if (!file.isEmpty())
            edPacketAnalyzer->setText(file);
    });
    connect(butAddressBookLocation, &QPushButton::clicked, this, [this] {
        // A "save" dialog is used so that a file that does not exist yet can be named. Nothing is
        // written here; the path only goes into the field.
        const QString file = QFileDialog::getSaveFileName(this, QString(), editAddressBookLocation->text(),
                                                          "Address book (*.ckp)");
        if (!file.isEmpty())
            editAddressBookLocation->setText(file);
    });
    // Text needs this object, so nothing that calls it, such as ShowCacheSize, may run earlier in
    // the constructor.
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    Translator->Translate();
}

TFSaisieGeneraleOptions::~TFSaisieGeneraleOptions() = default;

std::string TFSaisieGeneraleOptions::Text(const std::string& english) const
{
    return Translator->TranslateText(english);
}

// Like the other page methods, it returns a page without a parent, which addTab then gives to the
// tab widget. Values are left to LoadSettings; the language list stays empty until then.
QWidget* TFSaisieGeneraleOptions::GeneralPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout();
    cbInterfaceLanguage = new QComboBox(page);
    cbInterfaceLanguage->setObjectName("cbInterfaceLanguage");
    form->addRow("Language", cbInterfaceLanguage);
    layout->addLayout(form);
    auto* start = new QGroupBox("On start", page);
    auto* startLayout = new QVBoxLayout(start);
    cbOpenOnStart = new QCheckBox("Open a grid", start);
    cbOpenOnStart->setObjectName("cbOpenOnStart");
    cbConnectOnOpen = new QCheckBox("Connect to Firewall", start);
    cbConnectOnOpen->setObjectName("cbConnectOnOpen");
    startLayout->addWidget(cbOpenOnStart);
    startLayout->addWidget(cbConnectOnOpen);
    layout->addWidget(start);
    auto* trace = new QGroupBox("Log file", page);
    auto* traceLayout = new QVBoxLayout(trace);
    cbTraceActive = new QCheckBox("Keep a connection log in the log file", trace);
    cbTraceActive->setObjectName("cbTraceActive");
    cbEmptyOnStart = new QCheckBox("Empty the log file each time the application is started", trace);
    cbEmptyOnStart->setObjectName("cbEmptyOnStart");
    traceLayout->addWidget(cbTraceActive);
    traceLayout->addWidget(cbEmptyOnStart);
    layout->addWidget(trace);
    auto* font = new QGroupBox("Grid font", page);
    auto* fontLayout = new QHBoxLayout(font);
    cbFont4Grids = new QFontComboBox(font);
    cbFont4Grids->setObjectName("cbFont4Grids");
    ediFontSize = new QSpinBox(font);
    ediFontSize->setObjectName("ediFontSize");
    // The spin box forces a stored size into this range: 40 would be shown as 32, and OK would
    // then store 32.
    ediFontSize->setRange(6, 32);
    panFontSample = new QLabel("Selected font", font);
    panFontSample->setObjectName("panFontSample");
    panFontSample->setFrameShape(QFrame::StyledPanel);
    panFontSample->setAlignment(Qt::AlignCenter);
    panFontSample->setMinimumWidth(130);
    fontLayout->addWidget(cbFont4Grids, 1);
    fontLayout->addWidget(ediFontSize);
    fontLayout->addWidget(panFontSample);
    layout->addWidget(font);
    layout->addStretch();
    return page;
}

QWidget* TFSaisieGeneraleOptions::LogPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* cache = new QGroupBox("Local log cache ", page);
    auto* cacheLayout = new QHBoxLayout(cache);
    cbKeepLogXMLLocal = new QCheckBox("Local log cache ", cache);
    cbKeepLogXMLLocal->setObjectName("cbKeepLogXMLLocal");
    labLogFileTotalSize = new QLabel(cache);
    labLogFileTotalSize->setObjectName("labLogFileTotalSize");
    butPurgeKeepedLog = new QPushButton("Delete local cache", cache);
    butPurgeKeepedLog->setObjectName("butPurgeKeepedLog");
    cacheLayout->addWidget(cbKeepLogXMLLocal);
    cacheLayout->addWidget(labLogFileTotalSize, 1);
    cacheLayout->addWidget(butPurgeKeepedLog);
    layout->addWidget(cache);
    cbKeepDownloadFiles = new QCheckBox("Keep WELF files from firewall", page);
    cbKeepDownloadFiles->setObjectName("cbKeepDownloadFiles");
    layout->addWidget(cbKeepDownloadFiles);
    auto* limits = new QGroupBox("Lines by download", page);
    auto* limitsLayout = new QFormLayout(limits);
    neLimitLinesFw = new QSpinBox(limits);
    neLimitLinesFw->setObjectName("neLimitLinesFw");
    // The bounds apply to the stored number as well, so a value outside them is changed on loading
    // and saved that way by OK.
    neLimitLinesFw->setRange(0, 100000000);
    neLimitLinesFw->setMaximumWidth(140);
    limitsLayout->addRow("On firewall", neLimitLinesFw);
    layout->addWidget(limits);
    cbByPage = new QCheckBox("Download by page (Take effect when application restart)", page);
    cbByPage->setObjectName("cbByPage");
    layout->addWidget(cbByPage);
    auto* syslog = new QGroupBox("Syslog directory", page);
    // A label, not an edit field: the folder can only be changed through the button. btOkClick
    // reads it back from the label's text, so nothing else may be shown in it.
    labDirSyslog = new QLabel(syslog);
    labDirSyslog->setObjectName("labDirSyslog");
    labDirSyslog->setFrameShape(QFrame::StyledPanel);
    butDirSyslog = new QPushButton("...", syslog);
    butDirSyslog->setObjectName("butDirSyslog");
    butDirSyslog->setFixedWidth(32);
    auto* syslogLayout = new QVBoxLayout(syslog);
    syslogLayout->addLayout(Row(labDirSyslog, butDirSyslog));
    layout->addWidget(syslog);
    layout->addStretch();
    return page;
}

QWidget* TFSaisieGeneraleOptions::ToolsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* analyzer = new QGroupBox("Packet analyzer :", page);
    edPacketAnalyzer = new QLineEdit(analyzer);
    SetEditHoldsPath(edPacketAnalyzer);   // a file name: it keeps every letter
    edPacketAnalyzer->setObjectName("edPacketAnalyzer");
    butPacketAnalyzer = new QPushButton("...", analyzer);
    butPacketAnalyzer->setObjectName("butPacketAnalyzer");
    butPacketAnalyzer->setFixedWidth(32);
    (new QVBoxLayout(analyzer))->addLayout(Row(edPacketAnalyzer, butPacketAnalyzer));
    layout->addWidget(analyzer);
    auto* category = new QGroupBox("Url to submit a category", page);
    // This field is not marked as holding a path, unlike the one above: OK stores its text as
    // 8-bit text through A.
    edUrlSubmitCateg = new QLineEdit(category);
    edUrlSubmitCateg->setObjectName("edUrlSubmitCateg");
    btnDefaultURL = new QPushButton("Set default URL", category);
    btnDefaultURL->setObjectName("btnDefaultURL");
    (new QVBoxLayout(category))->addLayout(Row(edUrlSubmitCateg, btnDefaultURL));
    layout->addWidget(category);
    auto* help = new QGroupBox("Url for online help", page);
    edUrlHelp = new QLineEdit(help);
    edUrlHelp->setObjectName("edUrlHelp");
    btnDefaultUrlHelp = new QPushButton("Set default URL", help);
    btnDefaultUrlHelp->setObjectName("btnDefaultUrlHelp");
    (new QVBoxLayout(help))->addLayout(Row(edUrlHelp, btnDefaultUrlHelp));
    layout->addWidget(help);
    layout->addStretch();
    return page;
}

QWidget* TFSaisieGeneraleOptions::AddressBookPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* location = new QGroupBox("Address book location", page);
    editAddressBookLocation = new QLineEdit(location);
    SetEditHoldsPath(editAddressBookLocation);   // a file name: it keeps every letter
    editAddressBookLocation->setObjectName("editAddressBookLocation");
    butAddressBookLocation = new QPushButton("...", location);
    butAddressBookLocation->setObjectName("butAddressBookLocation");
    butAddressBookLocation->setFixedWidth(32);
    bResetAddressBookLocation = new QPushButton("Reset", location);
    bResetAddressBookLocation->setObjectName("bResetAddressBookLocation");
    // The row is kept in a variable because a third widget, the reset button, is added behind the
    // two that Row places.
    auto* row = Row(editAddressBookLocation, butAddressBookLocation);
    row->addWidget(bResetAddressBookLocation);
    (new QVBoxLayout(location))->addLayout(row);
    layout->addWidget(location);
    layout->addStretch();
    return page;
}

// The release is only observed: the event still goes on to the base class. The cast is valid
// because Qt delivers this event type as a QMouseEvent.
bool TFSaisieGeneraleOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panBoutonBas && event->type() == QEvent::MouseButtonRelease)
        panBoutonBasMouseUp(static_cast<QMouseEvent*>(event)->modifiers());
    return QDialog::eventFilter(watched, event);
}

// Turns the command line into the lines shown in memArg. Both the password and the pass phrase go
// through MaskSecret before they reach the text; a new secret argument has to do so as well.
std::vector<std::string> TFSaisieGeneraleOptions::ArgumentLines(const TLogdeskCommandLine& line)
{
    // Writes label, option letter and value, with the word null in angle brackets for an empty
    // value. The login "admin" gives "Firewall login -> l = admin".
    const auto value = [](const char* label, char letter, const std::string& text) {
        return std::string(label) + " -> " + letter + " = " + (text.empty() ? "<null>" : text);
    };
    // Names are joined with a space after each: "fw1" and "fw2" give "fw1 fw2 ". Without names the
    // text stays empty and is shown as null.
    std::string appliances;
    for (const std::string& name : line.Appliances)
        appliances += name + " ";
    return {"Logdesk arguments",
            "",
            "Firewall direct connection:",
            value("Firewall IP", 'a', line.Address),
            value("Firewall login", 'l', line.Login),
            value("Firewall password", 'p', MaskSecret(line.Password)),
            "",
            "Database:",
            value("IP", 'd', line.Database),
            value("Firewall list", 'F', appliances),
            "",
            "Address book password",
            value("password", 'm', MaskSecret(line.PassPhrase))};
}

void TFSaisieGeneraleOptions::panBoutonBasMouseUp(Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ControlModifier))
        return;
    // The state is taken from memArg itself, and the pages get the opposite one, so one of the two
    // fills the dialog at a time.
    const bool show = !memArg->isVisible();
    pcOptions->setVisible(!show);
    memArg->setVisible(show);
    if (!show)
        return;
    // The text is built anew at each display; without the clearing, the lines would pile up.
    memArg->clear();
    for (const std::string& text : ArgumentLines(commandLine_))
        memArg->appendPlainText(Q(text));
}

// Stands in for an empty stored location. LoadSettings shows this path when nothing is stored, and
// btOkClick turns it back into an empty value, so both must use this same function.
TPath TFSaisieGeneraleOptions::DefaultAddressBookPath()
{
    return GetDefaultAddressBookFileName(2);
}

int64_t TFSaisieGeneraleOptions::CacheSize()
{
    int64_t size = 0;
    for (const QFileInfo& file : CacheFiles())
        size += file.size();
    return size;
}

// Loading here and not in the constructor means that a dialog cancelled and shown again starts
// from the stored settings, on the first page, and not from the abandoned edits.
void TFSaisieGeneraleOptions::showEvent(QShowEvent* event)
{
    LoadSettings();
    pcOptions->setCurrentIndex(0);
    QDialog::showEvent(event);
}

void TFSaisieGeneraleOptions::LoadSettings()
{
    TTavrikConfiguration& suite = configuration_->Suite();
    // Kept as the reference for btOkClick, which reloads the language only when the choice differs
    // from it.
    shownLanguage_ = suite.GetLanguageISO();
    TLanguageCombo languages;
    FillLanguageCombo(languages, "<auto>", "", shownLanguage_);
    cbInterfaceLanguage->clear();
    for (int i = 0; i < languages.Items.Count(); ++i)
        cbInterfaceLanguage->addItem(Q(languages.Items[i]));
    // Index 0 is the automatic choice, which btOkClick stores as an empty language. A language
    // missing from the list, with a negative index, also ends up there, since setCurrentIndex(-1)
    // would leave nothing selected.
    cbInterfaceLanguage->setCurrentIndex(shownLanguage_.empty() ? 0 : std::max(0, languages.ItemIndex));
    cbFont4Grids->setCurrentFont(QFont(Q(suite.GetGridsFontName())));
    ediFontSize->setValue(suite.GetGridsFontSize());
    // Called directly because the two controls send no signal when the loaded font and size equal
    // those they already had.
    UpdateFontSample();
    cbOpenOnStart->setChecked(configuration_->Read(TLogdeskFlag::OpenOnStart));
    cbConnectOnOpen->setChecked(configuration_->Read(TLogdeskFlag::ConnectOnOpen));
    cbTraceActive->setChecked(configuration_->Read(TLogdeskFlag::TraceActived));
    cbEmptyOnStart->setChecked(configuration_->Read(TLogdeskFlag::EmptyTraceOnStart));
    // Done by hand for the same reason: an unchanged cbTraceActive sends no toggled signal.
    cbEmptyOnStart->setEnabled(cbTraceActive->isChecked());
    cbKeepLogXMLLocal->setChecked(configuration_->Read(TLogdeskFlag::KeepLogXMLLocal));
    cbKeepDownloadFiles->setChecked(configuration_->Read(TLogdeskFlag::KeepDownloadedFiles));
    neLimitLinesFw->setValue(configuration_->Read(TLogdeskNumber::LimitLinesFw));
    cbByPage->setChecked(configuration_->Read(TLogdeskFlag::ByPage));
    labDirSyslog->setText(PathToQString(configuration_->GetDirSyslog()));
    edPacketAnalyzer->setText(PathToQString(suite.GetPacketyzerPath()));
    edUrlSubmitCateg->setText(Q(configuration_->Read(TLogdeskText::UrlSubmitCategUrl)));
    edUrlHelp->setText(Q(configuration_->Read(TLogdeskText::UrlOnlineHelp)));
    const TPath location = configuration_->ReadPath(TLogdeskText::AddressBookFilePath);
    // The field shows the path really in use even when none is stored, so the user never sees an
    // empty location for the default one.
    editAddressBookLocation->setText(PathToQString(location.empty() ? DefaultAddressBookPath() : location));
    ShowCacheSize();
}

void TFSaisieGeneraleOptions::ShowCacheSize()
{
    // The division drops the remainder: 2047 bytes are shown as 1 and 1023 as 0.
    labLogFileTotalSize->setText(
        Q(Format(Text("%d Ko space used."), {static_cast<int64_t>(CacheSize() / 1024)})));
}

void TFSaisieGeneraleOptions::butPurgeKeepedLogClick()
{
    // Takes effect at once, without a question and whatever button closes the dialog later. The
    // size is then counted from the folder again, so a file that could not be removed still shows
    // in it.
    for (const QFileInfo& file : CacheFiles())
        QFile::remove(file.absoluteFilePath());
    ShowCacheSize();
}

void TFSaisieGeneraleOptions::UpdateFontSample()
{
    // This is a copy of the chosen font, so the size goes into the sample only and not into the
    // font box.
    QFont font = cbFont4Grids->currentFont();
    font.setPointSize(ediFontSize->value());
    panFontSample->setFont(font);
}

// Writes the default to the configuration right away, not on OK, then fills the field by reading
// it back. OK later stores whatever the field holds by then.
void TFSaisieGeneraleOptions::btnDefaultURLClick()
{
    configuration_->Write(TLogdeskText::UrlSubmitCategUrl, TLogdeskConfiguration::DefaultValue(TLogdeskText::UrlSubmitCategUrl));
    edUrlSubmitCateg->setText(Q(configuration_->Read(TLogdeskText::UrlSubmitCategUrl)));
}

// Works like the button for the category address: the stored value is replaced first, and the
// field shows what the configuration then returns.
void TFSaisieGeneraleOptions::btnDefaultUrlHelpClick()
{
    configuration_->Write(TLogdeskText::UrlOnlineHelp, TLogdeskConfiguration::DefaultValue(TLogdeskText::UrlOnlineHelp));
    edUrlHelp->setText(Q(configuration_->Read(TLogdeskText::UrlOnlineHelp)));
}

void TFSaisieGeneraleOptions::bResetAddressBookLocationClick()
{
    // Only the field changes here. The location is stored by OK, which recognises the default path
    // and keeps it as an empty value.
    if (ZelConfirm(GlobalTranslationContainer().GetMessage(kResetLocationQuestion), kMessageWarning))
        editAddressBookLocation->setText(PathToQString(DefaultAddressBookPath()));
}

// Checks the text, writes the settings, then applies what can take effect at once: the language
// and the grid font. A refused text returns before the first write and leaves the dialog open.
void TFSaisieGeneraleOptions::btOkClick()
{
    // The settings keep 8-bit text: a letter the page lacks is refused
    // before anything is written.
    if (!WindowTextFitsAnsi(this))
        return;
    TTavrikConfiguration& suite = configuration_->Suite();
    // Only an index above 0 names a language; the automatic entry, or no selection, gives an empty
    // one. The name in the list is converted back to its code for storing.
    const std::string language =
        cbInterfaceLanguage->currentIndex() > 0 ? LanguageExtFromName(A(cbInterfaceLanguage->currentText())) : "";
    suite.SetLanguageISO(language);
    configuration_->Write(TLogdeskFlag::OpenOnStart, cbOpenOnStart->isChecked());
    configuration_->Write(TLogdeskFlag::ConnectOnOpen, cbConnectOnOpen->isChecked());
    configuration_->Write(TLogdeskFlag::TraceActived, cbTraceActive->isChecked());
    configuration_->Write(TLogdeskFlag::EmptyTraceOnStart, cbEmptyOnStart->isChecked());
    configuration_->Write(TLogdeskFlag::KeepDownloadedFiles, cbKeepDownloadFiles->isChecked());
    configuration_->Write(TLogdeskFlag::KeepLogXMLLocal, cbKeepLogXMLLocal->isChecked());
    configuration_->Write(TLogdeskNumber::LimitLinesFw, neLimitLinesFw->value());
    configuration_->Write(TLogdeskFlag::ByPage, cbByPage->isChecked());
    configuration_->Write(TLogdeskText::UrlSubmitCategUrl, A(edUrlSubmitCateg->text()));
    configuration_->Write(TLogdeskText::UrlOnlineHelp, A(edUrlHelp->text()));
    suite.SetPacketyzerPath(QStringToPath(edPacketAnalyzer->text()));
    // Set at each accepted OK, even when no value differs from before.
    configuration_->Write(TLogdeskNumber::OptionModified, 1);

    // Must be read before WritePath replaces it, as the restart message depends on the comparison.
    const TPath before = configuration_->ReadPath(TLogdeskText::AddressBookFilePath);
    const TPath location = QStringToPath(editAddressBookLocation->text());
    // The default path is stored as empty. With nothing stored, the field shows the default; OK
    // writes an empty path again, before and after are equal, and no restart is asked for.
    configuration_->WritePath(TLogdeskText::AddressBookFilePath, location == DefaultAddressBookPath() ? TPath() : location);
    const bool locationChanged = configuration_->ReadPath(TLogdeskText::AddressBookFilePath) != before;

    const TPath syslog = QStringToPath(labDirSyslog->text());
    // Written only when changed, so a user without the right to write it gets no warning for an
    // untouched folder. When the write fails, the warning is shown and the remaining settings are
    // still applied.
    if (syslog != configuration_->GetDirSyslog() && !configuration_->SetDirSyslog(syslog))
        ZelShowMessage(Text("Logdesk is unable to write in registry key HKEY_LOCAL_MACHINE. Your Windows-user may "
                            "not have the rigths"),
                       kMessageWarning);

    const bool languageChanged = language != shownLanguage_;
    // The function may be unset; the language is then stored all the same and takes effect at the
    // restart announced below.
    if (languageChanged && loadLanguage_)
        loadLanguage_(language);
    // One message serves both changes, so changing the location and the language together does not
    // ask twice.
    if (locationChanged || languageChanged)
        ZelShowMessage(Text("Restart the application to validate the changes"), kMessageInformation);

    // Name and size are stored before the loop because ApplyGridFont is given no font: the grids
    // have to find the new one in the settings.
    suite.SetGridsFontName(A(cbFont4Grids->currentFont().family()));
    suite.SetGridsFontSize(ediFontSize->value());
    // Goes through the widgets of the whole application, whatever window they belong to, and the
    // cast picks out the log grids. Grids already open thus change without a restart.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* grid = qobject_cast<TforSimpleFiles*>(widget))
            grid->ApplyGridFont();
    accept();
}
