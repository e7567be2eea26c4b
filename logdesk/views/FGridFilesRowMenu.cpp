// The log grid's row menu and its packets: the focused row copied as WELF,

#include "logdesk/views/UBrowser.h"
// its destination opened or its category submitted, its packet saved or shown
// in the packet analyser, and the help pages of its alarm and vulnerability.

#include "logdesk/views/FGridFiles.h"

#include "logdesk/views/LogGridView.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogGroupModel.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogPacket.h"
#include "logdesk/data/LogRowCommands.h"
#include "logdesk/data/LogTableModel.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmCustomBddFwLogs.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/HelpManager.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "firewall/modules/src/OFirewallSession.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSortFilterProxyModel>

#include <climits>
#include <cstdlib>

namespace {

const std::string& Message(std::string_view english)
{
    return TdmLogdeskTraduction::Message(english);
}

} // namespace

// Builds the menu once; PrepareRowMenu then adapts its texts and entries to the focused row each
// time it pops up. A double click takes the action that suits the clicked field, and copies the
// row when the field has none.
void TforSimpleFiles::CreateRowMenu()
{
    pmWeb = new QMenu(dbgAnalyse);
    pmWeb->setObjectName("pmWeb");
    miCopyWelf = pmWeb->addAction("Copy line to clipboard as WELF");
    miCopyWelf->setObjectName("miCopyWelf");
    miCopyWelf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    miSubmitCategory = pmWeb->addAction("Submit url's category");
    miSubmitCategory->setObjectName("miSubmitCategory");
    // The "%s" is a placeholder that PrepareRowMenu replaces with the row's destination name.
    miGotoWeb = pmWeb->addAction("Go to %s");
    miGotoWeb->setObjectName("miGotoWeb");
    miGotoWeb->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    miGotoWeb->setVisible(false);
    miSavePacket = pmWeb->addAction("&Save packet as...");
    miSavePacket->setObjectName("miSavePacket");
    miSavePacket->setVisible(false);
    // The two actions with shortcuts are added to the grid as well, because a widget shortcut
    // works while a widget holding the action has the focus, and the closed menu never has it.
    for (QAction* action : {miCopyWelf, miGotoWeb}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        dbgAnalyse->addAction(action);
    }
    dbgAnalyse->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgAnalyse, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PrepareRowMenu();
        pmWeb->popup(dbgAnalyse->viewport()->mapToGlobal(at));
    });
    connect(miCopyWelf, &QAction::triggered, this, [this] { CopyRowAsWelf(); });
    connect(miGotoWeb, &QAction::triggered, this, [this] { GotoDestination(); });
    connect(miSubmitCategory, &QAction::triggered, this, [this] { SubmitCategory(); });
    connect(miSavePacket, &QAction::triggered, this, [this] { SavePacket(); });
    connect(dbgAnalyse, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!groupModel_->mapToSource(index).isValid())
            return; // a group or footer row
        // The grid's logical columns are indexes into LogFields(), so the clicked column gives its
        // field directly, even after the columns were dragged into another order.
        const std::string_view field = LogFields()[size_t(index.column())].Name;
        if (field == "dstname")
            GotoDestination();
        else if (field == "Packet")
            ShowPacket();
        else if (field == "AlarmHelp" && logType_ == tlAlarm)
            OpenAlarmHelp();
        else if (field == "vulnid")
            OpenVulnerabilityHelp();
        else
            CopyRowAsWelf();
    });
}

// Goes back from the view through the group model and the filter model to the row of the table
// model. On a group or footer row, or without a current cell, the result is invalid, which callers
// have to test.
QModelIndex TforSimpleFiles::FocusedRow() const
{
    return filterModel_->mapToSource(groupModel_->mapToSource(dbgAnalyse->currentIndex()));
}

// Reads a field of the focused row by its name, whether or not its column is the focused one. No
// row, no data set, an unknown field and a row past the end all give an empty string, so a caller
// can't tell these from an empty value.
std::string TforSimpleFiles::FocusedValue(std::string_view field) const
{
    const QModelIndex current = FocusedRow();
    const TSimpleDataSet* rows = model_->DataSet();
    const int column = LogFieldIndex(field);
    if (!current.isValid() || !rows || column < 0 || current.row() >= rows->RowCount())
        return {};
    return rows->ValueText(current.row(), column);
}

// The destination entries appear when the focused cell itself is in the "dstname" column, while
// saving a packet depends on the row's "arg" value, whatever column is focused.
void TforSimpleFiles::PrepareRowMenu()
{
    const QModelIndex current = FocusedRow();
    const bool destination =
        current.isValid() && LogFields()[size_t(current.column())].Name == std::string_view("dstname");
    const std::string name = FocusedValue("dstname");
    // The text is translated before the name goes in, so a translation has to keep the "%s". The
    // name is trimmed for display here and read again when the entry is used.
    miGotoWeb->setText(AnsiToQString(Message("Go to %s")).replace("%s", AnsiToQString(name).trimmed()));
    miGotoWeb->setVisible(destination);
    miSubmitCategory->setVisible(destination);
    miSavePacket->setVisible(current.isValid() && FocusedValue("arg") == kPacketArgument);
}

void TforSimpleFiles::CopyRowAsWelf()
{
    if (!FocusedRow().isValid())
        return;
    // The fields follow the header's visual order: if the user dragged logical column 3 to the
    // front, its field comes first in the copied line. Hidden columns are counted too.
    QHeaderView* header = dbgAnalyse->horizontalHeader();
    std::vector<std::string> fields;
    for (int position = 0; position < header->count(); ++position)
        fields.push_back(LogFields()[size_t(header->logicalIndex(position))].Name);
    const std::string text = RowAsWelf(fields, [this](std::string_view field) { return FocusedValue(field); });
    // The appliance's texts in UTF-8 keep their characters.
    if (!text.empty())
        QGuiApplication::clipboard()->setText(DecodeUtf8Text(text));
}

void TforSimpleFiles::GotoDestination()
{
    const QUrl url = DestinationUrl(FocusedValue("dstname"));
    if (!url.isEmpty())
        OpenInBrowser(url);
}

// The address is built from the configured submission address with the row's destination and
// argument; an empty result opens nothing.
void TforSimpleFiles::SubmitCategory()
{
    const QUrl url = CategorySubmissionUrl(source_.Configuration().Read(TLogdeskText::UrlSubmitCategUrl),
                                           FocusedValue("dstname"), FocusedValue("arg"));
    if (!url.isEmpty())
        OpenInBrowser(url);
}

// Not a plain test: when the row has no packet it also tells the user why, in words that depend on
// whether the source is an appliance. Callers just return on false and add no message.
bool TforSimpleFiles::FocusedRowHasPacket()
{
    if (FocusedValue("arg") == kPacketArgument)
        return true;
    ShowInfo(Message(source_.Kind == skAppliance ? "No packet available"
                                                 : "Show packets only available in a direct connection to the firewall"),
             2);
    return false;
}

void TforSimpleFiles::SavePacket()
{
    if (!FocusedRow().isValid()) {
        ShowInfo(Message("Operation failed"), 0);
        return;
    }
    // Lines read from the appliance or the syslog files carry their time only.
    const std::string recorded = FocusedValue("Log_Time");
    // Takes Log_Time when the row has it, else joins date and time with a blank, the form
    // ParseLogTime is given for lines without a recorded time.
    const TPath proposed = PacketFileName(
        FocusedValue("fw"), ParseLogTime(recorded.empty() ? FocusedValue("date") + " " + FocusedValue("time") : recorded));
    // Checked before the dialog opens, so nobody is asked for a file name when there is no packet
    // to save.
    if (!FocusedRowHasPacket())
        return;
    // The menu entry's caption serves as the title without its mnemonic sign: "&Save packet as..."
    // becomes "Save packet as...".
    QFileDialog dialog(this, miSavePacket->text().remove('&'));
    dialog.setObjectName("dlgSavePacket");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(PathToQString(proposed));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    TdmCustomBddFwLogs& database = source_.Database();
    if (!database.SavePacketToFile(logType_, FocusedValue("line"), dialog.selectedFiles().front())) {
        Status("SavePacketToFile: " + database.LastError());
        ShowInfo(Message("Operation failed"), 0);
    }
}

// The analyser's path is tested first: without a configured program the user is told to set one,
// even on a row that has no packet. The packet itself is found by the log family and the row's
// "line" value.
void TforSimpleFiles::ShowPacket()
{
    const TPath analyser = source_.Configuration().Suite().GetPacketyzerPath();
    if (analyser.empty()) {
        ShowInfo(Message("Please configure your packets analyser program with the Monitor"), 0);
        return;
    }
    if (!FocusedRowHasPacket())
        return;
    TdmCustomBddFwLogs& database = source_.Database();
    if (!database.ShowPacketInAnalyser(logType_, FocusedValue("line"), analyser)) {
        Status("ShowPacketInAnalyser: " + database.LastError());
        ShowInfo(Message("Operation failed"), 0);
    }
}

// Built anew for each help page, so it takes the serial number, address and language in force at
// that moment. Without a session, or with an empty serial number, a translated message stands in
// for the number.
THelpManager TforSimpleFiles::HelpManager() const
{
    TFirewallSession* session = source_.Session();
    const std::string serial = session ? session->Properties.SerialNumber : std::string();
    const TTranslatorRepository* repository = ApplicationRepository();
    return THelpManager(serial.empty() ? GlobalTranslationContainer().GetMessage(1133) : serial,
                        source_.Configuration().Read(TLogdeskText::UrlOnlineHelp),
                        repository ? repository->GetCurrentLanguageExt() : std::string());
}

void TforSimpleFiles::OpenHelpPage(const std::string& address)
{
    const QUrl url(AnsiToQString(address));
    if (url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty())
        OpenInBrowser(url);
    else
        Status("dbgAnalyseClick(): not a web address: " + address);
}

void TforSimpleFiles::OpenAlarmHelp()
{
    const std::string idText = FocusedValue("alarmid");
    char* end = nullptr;
    const long alarm = std::strtol(idText.c_str(), &end, 10);
    // The whole text has to be a positive number that fits 32 bits: "12" passes, while "12a", "0"
    // and an empty value leave without a message.
    if (idText.empty() || *end != '\0' || alarm <= 0 || alarm > INT32_MAX)
        return;
    std::string category = FocusedValue("class");
    if (category.empty())
        category = "protocol";
    const THelpManager help = HelpManager();
    // Protocol alarms have their own kind of address. For the others the category goes into the
    // address as it is, save that "system" is put into this one spelling.
    if (SameText(category, "protocol"))
        OpenHelpPage(help.GetProtocolAlarmUrl(int32_t(alarm)));
    else
        OpenHelpPage(help.GetAlarmUrl(int32_t(alarm), SameText(category, "system") ? "system" : category));
}

void TforSimpleFiles::OpenVulnerabilityHelp()
{
    const std::string identifier = FocusedValue("vulnid");
    if (!identifier.empty())
        OpenHelpPage(HelpManager().GetVulnerabilityUrl(identifier));
}
