/*
 * Shows the application settings on five tabs and copies them between the form and the objects
 * held by MonitorConfig. The constructor builds the widgets, connects the slots by object name and
 * then loads the current values. The choose and reset buttons change only the fields. apply()
 * copies the form to the settings and saves them, but checks nothing itself, so validate() has to
 * come first. The help address has a live preview: each change of its text rebuilds a test link
 * from a private copy of the shared KnowledgeBaseLinks.
 */
#include "crosspgui/tools/SettingsFormWidget.h"

#include "crosspgui/common/BrowserOpener.h"

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/TranslationManager.h"
#include "crosspgui/common/CommLog.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/ReportSettings.h"
#include "commonlib/AnsiEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Version = QStringLiteral("9.1");

// Creates a child widget that carries an object name. For widgets with a slot here the name is the
// link: connectSlotsByName() joins the clicked signal of tbPacketAnal to on_tbPacketAnal_clicked,
// so renaming one without the other leaves the button without effect. The tab pages are created
// with a null parent and taken over by addTab().
template <typename T> T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, bool withIcon)
{
    auto* button = named<QToolButton>(parent, name);
    button->setText(text);
    if (withIcon) {
        button->setIcon(QIcon(QStringLiteral(":/Resources/16x16/refresh.png")));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

// The tool tip repeats the text so that a path longer than the field can be read in full.
void setTextAndTip(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setToolTip(text);
}

QString reportsFolder()
{
    return Paths::documentsDirectory(1, Version);
}

} // namespace

SettingsFormWidget::SettingsFormWidget()
{
    buildForm();
    // Only the group is hidden. Its two buttons are still set by loadSettings() and read by
    // apply(), so the stored format survives a pass through the form.
    gbExportFormat->hide();
    tabWidget->setCurrentWidget(tabStartupBehavior);
    loadSettings();
}

void SettingsFormWidget::buildForm()
{
    setObjectName(QStringLiteral("SettingsForm"));
    resize(490, 416);
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = named<QTabWidget>(this, "tabWidget");
    gridLayout->addWidget(tabWidget, 0, 0);

    tabStartupBehavior = named<QWidget>(nullptr, "tabStartupBehavior");
    auto* grid1 = new QGridLayout(tabStartupBehavior);
    // Radio buttons with the same parent exclude one another, so these three form one group and
    // the two formats in gbExportFormat another.
    rbDirectConn = named<QRadioButton>(tabStartupBehavior, "rbDirectConn");
    rbDirectConn->setText(tr("Direct connection"));
    rbDataSources = named<QRadioButton>(tabStartupBehavior, "rbDataSources");
    rbDataSources->setText(tr("Connect to automatic connection data sources"));
    rbDataSources->setToolTip(
        tr("The application will connect on data sources (firewalls) with selected auto connect option."));
    rbNone = named<QRadioButton>(tabStartupBehavior, "rbNone");
    rbNone->setText(tr("None"));
    grid1->addWidget(rbDirectConn, 0, 0);
    grid1->addWidget(rbDataSources, 1, 0);
    grid1->addWidget(rbNone, 2, 0);
    grid1->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    tabWidget->addTab(tabStartupBehavior, tr("Startup behavior"));

    auto* tabExternalTools = named<QWidget>(nullptr, "tabExternalTools");
    auto* grid2 = new QGridLayout(tabExternalTools);
    auto* gbPacketAnalyzer = named<QGroupBox>(tabExternalTools, "gbPacketAnalyzer");
    gbPacketAnalyzer->setTitle(tr("Packets analyzer"));
    auto* grid3 = new QGridLayout(gbPacketAnalyzer);
    auto* label = named<QLabel>(gbPacketAnalyzer, "label");
    label->setWordWrap(true);
    label->setText(tr("You can add \"$packet_file$\" parameter (packet absolute file name) to the packet analyzer "
                      "tool of your choice. This parameter will be automatically add as last parameter if you do "
                      "not explicitly use it."));
    grid3->addWidget(label, 0, 0, 1, 2);
    auto* labPath = named<QLabel>(gbPacketAnalyzer, "labPacketToolPath");
    labPath->setText(tr("Path:"));
    grid3->addWidget(labPath, 1, 0);
    lePacketAnal = named<QLineEdit>(gbPacketAnalyzer, "lePacketAnal");
    SetEditHoldsPath(lePacketAnal);   // the file system's text: it keeps every letter
    grid3->addWidget(lePacketAnal, 2, 0);
    auto* tbPacketAnal = toolButton(gbPacketAnalyzer, "tbPacketAnal", QStringLiteral("..."), false);
    grid3->addWidget(tbPacketAnal, 2, 1);
    auto* labParams = named<QLabel>(gbPacketAnalyzer, "labPacketToolParams");
    labParams->setText(tr("Parameters:"));
    grid3->addWidget(labParams, 3, 0);
    lePacketAnalParams = named<QLineEdit>(gbPacketAnalyzer, "lePacketAnalParams");
    SetEditHoldsPath(lePacketAnalParams);   // the file system's text: it keeps every letter
    label->setBuddy(lePacketAnalParams);
    grid3->addWidget(lePacketAnalParams, 4, 0, 1, 2);
    grid2->addWidget(gbPacketAnalyzer, 0, 0);
    grid2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    tabWidget->addTab(tabExternalTools, tr("External tools"));
    auto* selectAnalyzer = new QAction(tr("Select a packet analyzer"), this);
    selectAnalyzer->setObjectName(QStringLiteral("aSelectAPacketAnal"));

    tabReport = named<QWidget>(nullptr, "tabReport");
    auto* grid4 = new QGridLayout(tabReport);
    auto* labReportDir = named<QLabel>(tabReport, "labReportDir");
    labReportDir->setText(tr("Export directory:"));
    grid4->addWidget(labReportDir, 0, 0);
    auto* grid6 = new QGridLayout;
    leReportDir = named<QLineEdit>(tabReport, "leReportDir");
    SetEditHoldsPath(leReportDir);   // the file system's text: it keeps every letter
    auto* tlReportDir = toolButton(tabReport, "tlReportDir", QStringLiteral("..."), false);
    auto* resetExportDir = toolButton(tabReport, "toolButtonResetExportDir", tr("Reset"), true);
    grid6->addWidget(leReportDir, 0, 0);
    grid6->addWidget(tlReportDir, 0, 1);
    grid6->addWidget(resetExportDir, 0, 2);
    grid4->addLayout(grid6, 0, 1, 1, 3);
    auto* labLimit = named<QLabel>(tabReport, "labLogEventLimit");
    labLimit->setText(tr("Activity event limit:"));
    grid4->addWidget(labLimit, 1, 0);
    sbLogEventLimit = named<QSpinBox>(tabReport, "sbLogEventLimit");
    // A stored limit outside this range is moved to the nearest end when loaded, 5 to 20 for
    // example, and apply() then saves the moved value.
    sbLogEventLimit->setRange(20, 1000);
    grid4->addWidget(sbLogEventLimit, 1, 1);
    grid4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    gbExportFormat = named<QGroupBox>(tabReport, "gbExportFormat");
    gbExportFormat->setTitle(tr("Export format"));
    auto* formatLayout = new QGridLayout(gbExportFormat);
    rbPDFFormat = named<QRadioButton>(gbExportFormat, "rbPDFFormat");
    rbPDFFormat->setText(tr("PDF"));
    rbHTMLFormat = named<QRadioButton>(gbExportFormat, "rbHTMLFormat");
    rbHTMLFormat->setText(tr("HTML"));
    formatLayout->addWidget(rbPDFFormat, 0, 0);
    formatLayout->addWidget(rbHTMLFormat, 1, 0);
    grid4->addWidget(gbExportFormat, 2, 0, 1, 4);
    cbOpenReport = named<QCheckBox>(tabReport, "cbOpenReport");
    cbOpenReport->setText(tr("Open each report in the web browser once written"));
    grid4->addWidget(cbOpenReport, 3, 0, 1, 4);
    grid4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    tabWidget->addTab(tabReport, tr("Report"));

    tabAddressBook = named<QWidget>(nullptr, "tabAddressBook");
    auto* grid7 = new QGridLayout(tabAddressBook);
    auto* labelBook = named<QLabel>(tabAddressBook, "labelAddressBookFile");
    labelBook->setText(tr("File:"));
    lineEditAddressBook = named<QLineEdit>(tabAddressBook, "lineEditAddressBook");
    SetEditHoldsPath(lineEditAddressBook);   // the file system's text: it keeps every letter
    auto* chooseBook = toolButton(tabAddressBook, "toolButtonChooseAddressBook", QStringLiteral("..."), false);
    auto* resetBook = toolButton(tabAddressBook, "toolButtonResetAddressBook", tr("Reset"), true);
    resetBook->setToolTip(tr("Reset to default"));
    grid7->addWidget(labelBook, 0, 0);
    grid7->addWidget(lineEditAddressBook, 0, 1);
    grid7->addWidget(chooseBook, 0, 2);
    grid7->addWidget(resetBook, 0, 3);
    grid7->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    tabWidget->addTab(tabAddressBook, tr("Address book"));

    tabMisc = named<QWidget>(nullptr, "tabMisc");
    auto* miscLayout = new QGridLayout(tabMisc);
    miscLayout->setObjectName(QStringLiteral("tabMiscLayout"));
    auto* gbLanguage = named<QGroupBox>(tabMisc, "gbLanguage");
    gbLanguage->setTitle(tr("Language"));
    cbLanguage = named<QComboBox>(gbLanguage, "cbLanguage");
    (new QVBoxLayout(gbLanguage))->addWidget(cbLanguage);
    auto* gbOnlineHelp = named<QGroupBox>(tabMisc, "gbOnlineHelp");
    gbOnlineHelp->setTitle(tr("Online help url"));
    auto* helpLayout = new QGridLayout(gbOnlineHelp);
    helpLayout->setObjectName(QStringLiteral("gbOnlineHelpLayout"));
    leOnlineHelpUrl = named<QLineEdit>(gbOnlineHelp, "leOnlineHelpUrl");
    auto* pbDefault = named<QPushButton>(gbOnlineHelp, "pbDefaultOnlineHelp");
    pbDefault->setText(tr("Default"));
    pbDefault->setIcon(QIcon(QStringLiteral(":/Resources/16x16/refresh.png")));
    llOnlineHelpTest = named<LinkLabel>(gbOnlineHelp, "llOnlineHelpTest");
    helpLayout->addWidget(leOnlineHelpUrl, 0, 1);
    helpLayout->addWidget(pbDefault, 0, 2);
    helpLayout->addWidget(llOnlineHelpTest, 1, 1, 1, 2);
    // Makes a titled group holding one Enable box. The group goes into the page layout and the box
    // is kept for loading and saving, hence the pair. The lambda uses tabMisc as the parent, so it
    // can only run once that page exists.
    auto checkGroup = [this](const char* groupName, const QString& title, const char* boxName) {
        auto* group = named<QGroupBox>(tabMisc, groupName);
        group->setTitle(title);
        auto* box = named<QCheckBox>(group, boxName);
        box->setText(tr("Enable"));
        (new QVBoxLayout(group))->addWidget(box);
        return std::make_pair(group, box);
    };
    const auto splash = checkGroup("gbSplashScreen", tr("Splash screen"), "cbSplashScreen");
    const auto console = checkGroup("gbConsole", tr("Console"), "cbConsole");
    const auto systray = checkGroup(
        "gbSystrayReduction", tr("Application to systray instead of closing window"), "cbSystrayReduction");
    cbSplashScreen = splash.second;
    cbConsole = console.second;
    cbSystrayReduction = systray.second;
    miscLayout->addWidget(gbLanguage, 0, 0);
    miscLayout->addWidget(gbOnlineHelp, 1, 0);
    miscLayout->addWidget(splash.first, 2, 0);
    miscLayout->addWidget(console.first, 3, 0);
    miscLayout->addWidget(systray.first, 4, 0);
    miscLayout->addItem(new QSpacerItem(400, 16), 5, 0);
    tabWidget->addTab(tabMisc, tr("Miscellaneous"));

    // The Tab key order, chained pair by pair: 17 entries give 16 calls. A new widget has to be
    // inserted here to get a chosen place in the chain. setTabOrder() needs both widgets in the
    // same window, which holds because the pages have been added to tabWidget by now.
    QWidget* order[] = { rbDirectConn, rbDataSources, rbNone, lePacketAnal, tbPacketAnal, lePacketAnalParams,
        leReportDir, tlReportDir, resetExportDir, rbPDFFormat, rbHTMLFormat, lineEditAddressBook, chooseBook, resetBook,
        cbLanguage, cbConsole, cbSystrayReduction };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Finds the senders among the children of this widget, so it must stay after the last
    // addTab(). As it runs before loadSettings(), the help address slot also reacts to the loaded
    // text.
    QMetaObject::connectSlotsByName(this);
}

void SettingsFormWidget::loadSettings()
{
    const GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    const ReportSettings* report = MonitorConfig::instance()->reportSettings();
    // ConnectToLastConnected is shown by the automatic connection button. apply() uses the same
    // pairing in the other direction, so the two must change together.
    switch (general->behavior()) {
    case StartupBehavior::DirectConnection:
        rbDirectConn->setChecked(true);
        break;
    case StartupBehavior::ConnectToLastConnected:
        rbDataSources->setChecked(true);
        break;
    case StartupBehavior::NoConnection:
        rbNone->setChecked(true);
        break;
    }
    // Only the first tool of the list is shown. Both lists are tested beforehand because first()
    // must not be called on an empty list; a tool without parameters gets an empty field.
    if (!general->toolsPath().isEmpty()) {
        setTextAndTip(lePacketAnal, general->toolsPath().first());
        setTextAndTip(
            lePacketAnalParams, general->toolsParameters().isEmpty() ? QString() : general->toolsParameters().first());
    }
    setTextAndTip(lineEditAddressBook, general->addressBookPath());
    cbSplashScreen->setChecked(general->splashScreen());
    cbConsole->setChecked(general->consoleVisible());
    cbSystrayReduction->setChecked(general->systrayReduction());
    setTextAndTip(leReportDir, report->filePath());
    sbLogEventLimit->setValue(report->eventLimit());
    cbOpenReport->setChecked(report->openReport());
    (report->format() == ReportFormat::Pdf ? rbPDFFormat : rbHTMLFormat)->setChecked(true);

    const TranslationManager* translations = MonitorConfig::instance()->translationManager();
    cbLanguage->clear();
    const QStringList names = translations->languageNames();
    cbLanguage->addItems(names);
    // indexOf() gives -1 when the current language is not among the names, and the box then shows
    // no selection.
    cbLanguage->setCurrentIndex(names.indexOf(translations->currentLanguageName()));
    initialLanguageName = translations->currentLanguageName();
    leOnlineHelpUrl->setText(general->onlineHelpUrl());
    // Called directly because setText() emits textChanged only when the text differs: an empty
    // stored address in a new, empty field would leave the test link without its text.
    on_leOnlineHelpUrl_textChanged(leOnlineHelpUrl->text());
}

// Shows the message, then brings up the tab before giving the field the focus, since the field may
// be on a page that is not visible. It returns false in every case so that validate() can report
// and refuse in one statement.
bool SettingsFormWidget::fails(QWidget* tab, QWidget* field, const QString& text)
{
    QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok);
    tabWidget->setCurrentWidget(tab);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

// Stops at the first field that fails, so the user gets one message at a time. The two paths are
// only tested for being empty, not for existing.
bool SettingsFormWidget::validate()
{
    if (leReportDir->text().isEmpty())
        return fails(tabReport, leReportDir, tr("The report export dir field cannot be empty"));
    if (lineEditAddressBook->text().isEmpty())
        return fails(tabAddressBook, lineEditAddressBook, tr("The address book field cannot be empty"));
    CommLog::logDebug(QStringLiteral("Online help url: %1").arg(leOnlineHelpUrl->text()));
    // QUrl treats an empty address as invalid, so this also refuses a cleared field.
    if (!QUrl(leOnlineHelpUrl->text()).isValid())
        return fails(tabMisc, leOnlineHelpUrl, tr("Defined Online help url is not valid"));
    return true;
}

void SettingsFormWidget::apply()
{
    MonitorConfig* config = MonitorConfig::instance();
    GeneralSettings* general = config->generalSettings();
    ReportSettings* report = config->reportSettings();
    general->setBehavior(rbDirectConn->isChecked() ? StartupBehavior::DirectConnection
            : rbDataSources->isChecked()           ? StartupBehavior::ConnectToLastConnected
                                                   : StartupBehavior::NoConnection);
    const QString tool = lePacketAnal->text().trimmed();
    if (!tool.isEmpty()) {
        // Stored as lists with a single entry, the one loadSettings() reads. The parameters are
        // kept as typed apart from outer white space, with $packet_file$ not yet replaced, and a
        // blank field is stored as one empty string.
        general->setToolsPath({ tool });
        general->setToolsParameters({ lePacketAnalParams->text().trimmed() });
    }
    // Compared before the setter on the next line, which would make both sides equal and lose the
    // restart message.
    const bool bookChanged = lineEditAddressBook->text() != general->addressBookPath();
    general->setAddressBookPath(lineEditAddressBook->text());
    general->setSplashScreen(cbSplashScreen->isChecked());
    general->setConsoleVisible(cbConsole->isChecked());
    general->setSystrayReduction(cbSystrayReduction->isChecked());
    report->setFilePath(leReportDir->text());
    report->setEventLimit(sbLogEventLimit->value());
    report->setOpenReport(cbOpenReport->isChecked());
    if (rbHTMLFormat->isChecked())
        report->setFormat(ReportFormat::Html);
    else if (rbPDFFormat->isChecked())
        report->setFormat(ReportFormat::Pdf);
    general->setLanguage(config->translationManager()->codeForName(cbLanguage->currentText()));
    if (bookChanged || cbLanguage->currentText() != initialLanguageName)
        MessageDialogs::information(this, tr("The application need to be restarted to take changes in account."));
    general->setOnlineHelpUrl(leOnlineHelpUrl->text());
    // Gives the shared help links the new base in this run, whereas a new language or address book
    // needs the restart announced above.
    KnowledgeBaseLinks::instance()->setBaseUrl(QUrl(leOnlineHelpUrl->text()));
    config->saveAll();
}

void SettingsFormWidget::on_tbPacketAnal_clicked()
{
    const QString current = lePacketAnal->text().trimmed();
    // Starts in the folder of the current tool, C:/Tools for C:/Tools/view.exe, or in
    // programFilesFolder() when the field is blank.
    const QString start = current.isEmpty() ? programFilesFolder() : QFileInfo(current).absolutePath();
    const QString chosen
        = QFileDialog::getOpenFileName(this, tr("Select a packet analyzer"), start, QStringLiteral("*.exe"));
    // A cancelled dialog returns an empty string, which must not wipe the field; the two choosers
    // below follow the same rule.
    if (!chosen.isEmpty())
        setTextAndTip(lePacketAnal, chosen);
}

void SettingsFormWidget::on_tlReportDir_clicked()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Select a report save directory"), reportsFolder(), QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty())
        setTextAndTip(leReportDir, chosen);
}

void SettingsFormWidget::on_toolButtonChooseAddressBook_clicked()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("Choose an address book file"), lineEditAddressBook->text(), QStringLiteral("*.ckp"));
    if (!chosen.isEmpty())
        setTextAndTip(lineEditAddressBook, chosen);
}

// Asks before replacing the field's text, and asks nothing when it already holds the default. The
// change stays in the form until apply().
void SettingsFormWidget::resetField(QLineEdit* field, const QString& defaultValue, const QString& question)
{
    if (field->text() == defaultValue)
        return;
    // Closing the box or pressing Escape counts as Cancel, so any other result means Yes.
    if (QMessageBox::warning(this, tr("Confirmation"), question, QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Cancel)
        field->setText(defaultValue);
}

void SettingsFormWidget::on_toolButtonResetExportDir_clicked()
{
    resetField(leReportDir, reportsFolder(), tr("Do you really want to reset the export directory location?"));
}

void SettingsFormWidget::on_toolButtonResetAddressBook_clicked()
{
    resetField(lineEditAddressBook, AddressBook::defaultFileName(Version),
        tr("Do you really want to reset the address book file?"));
}

// setText() triggers textChanged, which refreshes the test link. No question is asked here, unlike
// the two resets above.
void SettingsFormWidget::on_pbDefaultOnlineHelp_clicked()
{
    leOnlineHelpUrl->setText(KnowledgeBaseLinks::defaultBaseUrl().toString());
}

// Gives the address of a test page under the typed base, or an invalid QUrl when the typed text is
// not a valid address.
QUrl SettingsFormWidget::testPageUrl() const
{
    const QUrl typed(leOnlineHelpUrl->text());
    if (!typed.isValid())
        return QUrl();
    // Works on a copy, because setting the base on the shared instance would change it for its
    // other users while the address is still being typed. Only apply() does that.
    KnowledgeBaseLinks links = *KnowledgeBaseLinks::instance();
    links.setBaseUrl(typed);
    return links.pageUrl(10);
}

// The argument is ignored since testPageUrl() reads the field itself, which already holds the new
// text when the signal arrives.
void SettingsFormWidget::on_leOnlineHelpUrl_textChanged(const QString&)
{
    const QUrl page = testPageUrl();
    llOnlineHelpTest->setText(page.isValid() ? page.toString() : tr("Invalid url"));
}

// Builds the address again instead of reading the label, which may hold the words for an invalid
// address; in that case nothing is opened.
void SettingsFormWidget::on_llOnlineHelpTest_pressed()
{
    const QUrl page = testPageUrl();
    if (page.isValid())
        openInBrowser(page, this);
}
