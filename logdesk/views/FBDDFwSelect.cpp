/*
 * Lets the user tick the appliances of a log database and hands the choice to the database layer
 * and the configuration. SelectDatabaseAppliances drives it: it sets the database, fills the list,
 * then either takes the ticked names directly or runs the dialog. The dialog keeps its result in
 * chosen_ when it closes with mrOk. A list of one or no entries closes the dialog by itself at its
 * first paint.
 */
#include "logdesk/views/FBDDFwSelect.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kNameRole = Qt::UserRole;

} // namespace

TforBDDFwSelect::TforBDDFwSelect(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forBDDFwSelect");
    setWindowTitle("DB firewall selection");
    auto* layout = new QVBoxLayout(ClientArea());
    clbFw = new QListWidget(ClientArea());
    clbFw->setObjectName("clbFw");
    cbAll = new QCheckBox("All", ClientArea());
    cbAll->setObjectName("cbAll");
    layout->addWidget(clbFw);
    layout->addWidget(cbAll);
    resize(300, 360);
    bOK->setEnabled(false);
    // clicked: only the user's clicks, never the state set by the form itself.
    connect(cbAll, &QCheckBox::clicked, this, [this] { cbAllClick(); });
    // Fires for each tick changed by code too, so Fill and cbAllClick block the list's signals and
    // call clbFwClickCheck once at the end.
    connect(clbFw, &QListWidget::itemChanged, this, [this] { clbFwClickCheck(); });
    transfwSelect = new TTranslator(this);
    transfwSelect->setObjectName("transfwSelect");
    transfwSelect->Translate();
}

// Needs SetDatabase first, as database_ is used at once. After an error or an empty answer the
// list stays empty and OK stays disabled.
void TforBDDFwSelect::Fill(const std::vector<std::string>& checked)
{
    const QSignalBlocker blocker(clbFw);
    clbFw->clear();
    std::vector<std::string> names;
    if (!database_->GetAppliancesHavingLogs(names)) {
        ZelShowMessage(TdmLogdeskTraduction::Message("An error occured when requesting the database !!!") + "\n"
                           + database_->LastError(),
                       kMessageError);
        names.clear();
    } else if (names.empty()) {
        ZelShowMessage(TdmLogdeskTraduction::Message("You don't have any firewall in database, please collect before."),
                       kMessageError);
    }
    for (const auto& name : names) {
        auto* item = new QListWidgetItem(AnsiToQString(name), clbFw);
        item->setData(kNameRole, AnsiToQString(name));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    for (const auto& entry : checked) {
        const QString name = AnsiToQString(Trim(entry));
        for (int row = 0; row < clbFw->count(); ++row) {
            // The comparison is case sensitive and blank entries match nothing. Names absent from
            // the list are passed over silently; SelectDatabaseAppliances reports them for given
            // names.
            if (!name.isEmpty() && clbFw->item(row)->data(kNameRole).toString() == name) {
                clbFw->item(row)->setCheckState(Qt::Checked);
                break;
            }
        }
    }
    clbFwClickCheck();
}

std::vector<std::string> TforBDDFwSelect::CheckedNames() const
{
    std::vector<std::string> names;
    for (int row = 0; row < clbFw->count(); ++row)
        if (clbFw->item(row)->checkState() == Qt::Checked)
            names.push_back(QStringToAnsi(clbFw->item(row)->data(kNameRole).toString()));
    return names;
}

void TforBDDFwSelect::cbAllClick()
{
    {
        const QSignalBlocker blocker(clbFw);
        for (int row = 0; row < clbFw->count(); ++row)
            clbFw->item(row)->setCheckState(cbAll->isChecked() ? Qt::Checked : Qt::Unchecked);
    }
    clbFwClickCheck();
}

// Brings OK and "All" in line with the ticks: two of three ticked enable OK but leave "All" clear.
// setChecked does not emit clicked, so cbAllClick is not called back.
void TforBDDFwSelect::clbFwClickCheck()
{
    const auto checked = CheckedNames();
    bOK->setEnabled(!checked.empty());
    cbAll->setChecked(clbFw->count() > 0 && static_cast<int>(checked.size()) == clbFw->count());
}

void TforBDDFwSelect::paintEvent(QPaintEvent* event)
{
    TforBasic::paintEvent(event);
    if (closing_)
        return;
    // Set before closing, so that a further paint event does not close the dialog a second time.
    closing_ = clbFw->count() <= 1;
    if (clbFw->count() == 0) {
        reject();
    } else if (clbFw->count() == 1) {
        // Ticked before done(), which reads the ticked names into chosen_.
        clbFw->item(0)->setCheckState(Qt::Checked);
        done(mrOk);
    }
}

// The names are taken on mrOk only; a cancelled dialog leaves chosen_ untouched.
void TforBDDFwSelect::done(int result)
{
    if (result == mrOk)
        chosen_ = CheckedNames();
    TforBasic::done(result);
}

bool SelectDatabaseAppliances(TdmCustomBddFwLogs& database, TLogdeskConfiguration& configuration,
                              bool showDialog, QWidget* owner, const std::vector<std::string>& given)
{
    TforBDDFwSelect form(owner);
    form.SetDatabase(&database);
    form.Fill(given.empty() ? configuration.GetLastBDDFirewallSelection() : given);
    // With showDialog the names start empty, which forces the dialog below; the ticks made by Fill
    // are then just its initial state.
    std::vector<std::string> names = showDialog ? std::vector<std::string>() : form.CheckedNames();
    // An empty database has said so already.
    if (!showDialog && names.empty() && form.clbFw->count() > 0 && !given.empty()) {
        std::string wanted;
        for (const std::string& name : given)
            if (!Trim(name).empty())
                wanted += (wanted.empty() ? "" : ", ") + Trim(name);
        ZelShowMessage(Format(TdmLogdeskTraduction::Message("None of the appliances %s has logs in this database."),
                              {wanted}),
                       kMessageError);
        return false;
    }
    // Without showDialog this is reached with no given names and no remembered appliance in the
    // list, so the user is asked after all. An empty list skips the dialog then and ends in false
    // below.
    if (names.empty() && (showDialog || form.clbFw->count() > 0)) {
        if (form.exec() != mrOk)
            return false;
        names = form.Chosen();
    }
    if (names.empty())
        return false;
    // Given ones the database does not have are said, the others kept.
    if (!showDialog && !given.empty()) {
        std::string missing;
        // Given "A" and "B" with only "A" in the database, names holds "A" and the warning lists
        // "B".
        for (const std::string& name : given)
            if (!Trim(name).empty() && std::find(names.begin(), names.end(), Trim(name)) == names.end())
                missing += (missing.empty() ? "" : ", ") + Trim(name);
        if (!missing.empty())
            ZelShowMessage(Format(TdmLogdeskTraduction::Message("No logs in this database for %s: left out."), {missing}),
                           kMessageWarning);
    }
    // Reached only with at least one name, so a cancelled or failed choice changes neither the
    // database's selection nor the remembered one.
    database.SetSelectedAppliances(names);
    configuration.SetLastBDDFirewallSelection(names);
    return true;
}
