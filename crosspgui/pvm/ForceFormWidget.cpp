/*
 * Builds the form for choosing a forced name: a stack of two like pages, one for the operating
 * system and one for a service, of which the mode shows one. Showing the form fills the page's
 * list from the appliance's forced names and selects the current one; that selection, like typing
 * a version, recomposes the new name. A name with a version keeps OK disabled until confirmedName
 * has had it accepted by the appliance. The dialog then turns the result into a catalogue name
 * before sending it.
 */
#include "crosspgui/pvm/ForceFormWidget.h"

#include "crosspgui/common/BasicDialog.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/pvm/PvmForceList.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>

namespace {

// Marks the entry that stands for a name of the host's own, not in the list.
constexpr int CustomizedRole = Qt::UserRole + 1;

// The fixed texts of the form are looked up under the context "ForceForm", while tr() in the
// methods uses the class's own context. A text moved from one to the other loses its translation
// until the catalogue follows.
QString formText(const char* text)
{
    return QCoreApplication::translate("ForceForm", text);
}

QLabel* boldLabel(const QString& text, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// The operating-system mode has no service, so an empty software record is passed on.
ForceFormWidget::ForceFormWidget(int mode, const ClientId& client, const MonHost& host)
    : ForceFormWidget(mode, client, host, PvmHostSoftware())
{
}

ForceFormWidget::ForceFormWidget(int mode, const ClientId& client, const MonHost& host,
                                 const PvmHostSoftware& software)
    : mode(mode)
    , client(client)
    , host(host)
    , software(software)
{
    // The order matters: the later two calls write to the stack and the labels that buildForm
    // creates.
    buildForm();
    showPage();
    showCurrentValues();
}

void ForceFormWidget::buildForm()
{
    setObjectName(QStringLiteral("ForceForm"));
    resize(422, 403);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // The order of adding gives the index that showPage uses: 0 for the operating system, 1 for
    // the service.
    stackedWidget->addWidget(buildPage(QStringLiteral("pageOs"), true, osPage));
    stackedWidget->addWidget(buildPage(QStringLiteral("pageService"), false, servicePage));
    layout->addWidget(stackedWidget, 0, 0);
    // Tab order can be set only between widgets of the same window, so this comes after both pages
    // have joined the stack.
    setTabOrder(osPage.restore, osPage.version);
    setTabOrder(osPage.version, osPage.check);
    setTabOrder(osPage.check, osPage.list);
    setTabOrder(osPage.list, servicePage.restore);
    setTabOrder(servicePage.restore, servicePage.version);
    setTabOrder(servicePage.version, servicePage.check);
    setTabOrder(servicePage.check, servicePage.list);
    // Connects the on_<object>_<signal> slots by object name and must therefore run after the
    // children exist and are named. Renaming "pbCheckOs", for instance, would leave
    // on_pbCheckOs_clicked unconnected, with no error when compiling.
    QMetaObject::connectSlotsByName(this);
}

// Builds one page and stores in the given Page the widgets that the rest of the class works with.
// The suffix "Os" or "Service" goes into the object names, which keeps the two pages' widgets
// apart for the connection by name: "le%1Version" becomes "leOsVersion", matching
// on_leOsVersion_textEdited.
QWidget* ForceFormWidget::buildPage(const QString& name, bool os, Page& page)
{
    const QString kind = os ? QStringLiteral("Os") : QStringLiteral("Service");
    auto* widget = new QWidget;
    widget->setObjectName(name);
    auto* grid = new QGridLayout(widget);
    grid->setObjectName(os ? QStringLiteral("gridLayout1") : QStringLiteral("gridLayout3"));
    grid->setSpacing(6);
    grid->setContentsMargins(9, 9, 9, 9);

    auto* currentLabel = new QLabel(os ? formText("Current Operating System:") : formText("Current service:"));
    currentLabel->setObjectName(QStringLiteral("labelCurrent") + kind);
    page.currentValue = new QLabel(formText("Not detected"));
    page.currentValue->setObjectName(QStringLiteral("labelCurrent%1Value").arg(kind));
    auto* detectedLabel = new QLabel(os ? formText("Detected Operating System:") : formText("Detected service:"));
    detectedLabel->setObjectName(QStringLiteral("labelDetected") + kind);
    // boldLabel names its label itself; the plain label of the service page gets its name just
    // below.
    page.detectedValue = os ? boldLabel(formText("Not detected"), QStringLiteral("labelDetectedOsValue"))
                            : new QLabel(formText("Not detected"));
    if (!os)
        page.detectedValue->setObjectName(QStringLiteral("labelDetectedServiceValue"));
    page.restore = new QPushButton(formText("Restore"));
    page.restore->setObjectName(QStringLiteral("pbRestore") + kind);
    page.restore->setToolTip(formText("Restore detected Os"));
    grid->addWidget(currentLabel, 0, 0);
    grid->addWidget(page.currentValue, 0, 1, 1, 2);
    grid->addWidget(detectedLabel, 1, 0);
    grid->addWidget(page.detectedValue, 1, 1);
    grid->addWidget(page.restore, 1, 2);

    auto* box = new QGroupBox(os ? formText("New Os name") : formText("New service name"));
    box->setObjectName(QStringLiteral("gbNew") + kind);
    auto* boxGrid = new QGridLayout(box);
    boxGrid->setObjectName(os ? QStringLiteral("gridLayout2") : QStringLiteral("gridLayout4"));
    boxGrid->setSpacing(6);
    auto* newLabel = new QLabel(formText("Name:"));
    newLabel->setObjectName(QStringLiteral("labelNew") + kind);
    page.newValue = os ? boldLabel(QString(), QStringLiteral("labelNewOsValue")) : new QLabel;
    if (!os)
        page.newValue->setObjectName(QStringLiteral("labelNewServiceValue"));
    page.warning = new QLabel;
    page.warning->setObjectName(QStringLiteral("labelNew%1Warning").arg(kind));
    page.warning->setToolTip(os ? formText("Os name need to be validate!") : formText("Service name need to be validate!"));
    page.warning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16));
    page.versionLabel = new QLabel(formText("Version:"));
    page.versionLabel->setObjectName(QStringLiteral("labelNew%1Version").arg(kind));
    page.version = new QLineEdit;
    page.version->setObjectName(QStringLiteral("le%1Version").arg(kind));
    // The version goes into a quoted value: only what a version is made of.
    page.version->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9._ -]*")), page.version));
    page.check = new QPushButton(formText("Validate"));
    page.check->setObjectName(QStringLiteral("pbCheck") + kind);
    page.check->setToolTip(formText("Check version validity"));
    page.list = new QListWidget;
    page.list->setObjectName(QStringLiteral("listWidget") + kind);
    page.list->setAlternatingRowColors(true);
    page.list->setUniformItemSizes(true);
    boxGrid->addWidget(newLabel, 0, 0);
    boxGrid->addWidget(page.newValue, 0, 1);
    boxGrid->addWidget(page.warning, 0, 2);
    boxGrid->addWidget(page.versionLabel, 1, 0);
    boxGrid->addWidget(page.version, 1, 1);
    boxGrid->addWidget(page.check, 1, 2);
    boxGrid->addWidget(page.list, 2, 0, 1, 3);
    grid->addWidget(box, 2, 0, 1, 3);
    // The warning stays hidden until a versioned name waits for its check.
    page.warning->hide();
    return widget;
}

void ForceFormWidget::showPage()
{
    // Commands of this form go to the connection that the client has at this moment; the id is
    // read once, during construction.
    commandManager.setConnId(ClientIdManager::instance()->connectionId(client));
    stackedWidget->setCurrentIndex(mode == OsMode ? 0 : 1);
}

void ForceFormWidget::showCurrentValues()
{
    const QString detected = mode == OsMode ? host.detectedOsText() : software.displayDetectedName;
    const QString current = mode == OsMode ? host.osText() : software.displayService;
    Page& page = mode == OsMode ? osPage : servicePage;
    // An empty value leaves the "Not detected" that buildPage put into the label.
    if (!detected.isEmpty())
        page.detectedValue->setText(detected);
    if (!current.isEmpty())
        page.currentValue->setText(current);
}

// The list is filled here and not in the constructor, because selecting an entry reaches
// setOkDisabled, which looks for the surrounding dialog; while the constructor runs, the form has
// not been put into it yet. Every show event refills the list and selects the current name again.
void ForceFormWidget::showEvent(QShowEvent* event)
{
    BasicDialogWidget::showEvent(event);
    if (mode == OsMode)
        fillOsList();
    else
        fillServiceList();
}

// The list belongs to the appliance's container and is looked up for each use instead of being
// kept. Callers must handle null, returned while there is no such container.
const PvmForceList* ForceFormWidget::forcedList(bool os) const
{
    const ClientFwContainer* fw = SystemViews::fwContainer(client);
    if (!fw)
        return nullptr;
    return os ? &fw->forcedSystems() : &fw->forcedServices();
}

void ForceFormWidget::fillOsList()
{
    // Stands in when the appliance has no container, so that the list still offers the detected
    // and the current name.
    static const PvmForceList none;
    const PvmForceList* forced = forcedList(true);
    fillList(osPage, forced ? *forced : none, host.detectedOsText(), host.osText(), tr("Customized OS name"));
}

void ForceFormWidget::fillServiceList()
{
    static const PvmForceList none;
    const PvmForceList* forced = forcedList(false);
    fillList(servicePage, forced ? *forced : none, software.displayDetectedName, software.displayService,
             tr("Customized service name"));
}

// Fills the list in three steps: the forced names sorted, then the detected name or "Not
// detected", then a marked entry if the current name is still absent. Selecting comes last,
// because it starts the slots that compute the new name.
void ForceFormWidget::fillList(Page& page, const PvmForceList& forced, const QString& detected,
                               const QString& current, const QString& customizedTip)
{
    QListWidget* list = page.list;
    // With signals on, clearing and refilling could run the currentItemChanged slot for passing
    // selections and change the new name and the OK button on the way.
    QSignalBlocker blocker(list);
    list->clear();
    for (const PvmForceItem& item : forced)
        list->addItem(item.displayName.trimmed());
    list->sortItems();
    if (detected.isEmpty()) {
        // Inserted after sorting so that it stays in row 0, where restore looks when it finds no
        // match.
        list->insertItem(0, tr("Not detected"));
    } else if (forced.indexOfDisplayName(detected) < 0) {
        // A detected name that the forced list lacks is added, so that it can be chosen, and the
        // list is sorted once more.
        list->addItem(detected);
        list->sortItems();
    }
    QListWidgetItem* selected = nullptr;
    const QList<QListWidgetItem*> found = list->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty()) {
        selected = found.first();
    } else if (!host.name().isEmpty() && !current.isEmpty()) {
        // The current name is not in the list, so it gets an entry of its own at the end: "Foo 2"
        // appears as "Foo 2*". The role marks the star as an addition, which lets selectedEntry
        // take it off again.
        selected = new QListWidgetItem(current + QLatin1Char('*'), list);
        selected->setToolTip(customizedTip);
        selected->setData(CustomizedRole, true);
    } else {
        // With no current name, or a host without a name, the first row is selected.
        selected = list->item(0);
    }
    // Signals must be back before setCurrentItem, whose currentItemChanged sets the version fields
    // and the new name.
    blocker.unblock();
    if (!selected)
        return;
    list->setCurrentItem(selected);
    list->scrollToItem(selected);
}

// A family is an entry that can be completed with a version. A name that is not in the forced
// list, or a missing list, counts as none.
bool ForceFormWidget::isFamily(bool os, const QString& displayName) const
{
    const PvmForceList* forced = forcedList(os);
    if (!forced)
        return false;
    const int index = forced->indexOfDisplayName(displayName);
    return index >= 0 && forced->at(index).family;
}

void ForceFormWidget::on_listWidgetOs_currentItemChanged(QListWidgetItem* current)
{
    // The version fields must be switched before updateNewOs, since composedName reads the state
    // of the check button to decide whether a version applies. It then also sets the warning and
    // OK anew.
    setOsVersionEnabled(current && isFamily(true, current->text()));
    updateNewOs();
}

void ForceFormWidget::on_listWidgetService_currentItemChanged(QListWidgetItem* current)
{
    setServiceVersionEnabled(current && isFamily(false, current->text()));
    updateNewService();
}

void ForceFormWidget::setOsVersionEnabled(bool enabled)
{
    setVersionEnabled(osPage, enabled);
}

void ForceFormWidget::setServiceVersionEnabled(bool enabled)
{
    setVersionEnabled(servicePage, enabled);
}

// Enabling the version fields shows the warning and blocks OK for the moment; composedName lifts
// both again if the version is empty. The version text itself is left alone, so one typed for an
// earlier family is applied to the next one.
void ForceFormWidget::setVersionEnabled(Page& page, bool enabled)
{
    page.versionLabel->setEnabled(enabled);
    page.version->setEnabled(enabled);
    page.check->setEnabled(enabled);
    page.warning->setVisible(enabled);
    setOkDisabled(enabled);
}

void ForceFormWidget::setOkDisabled(bool disabled)
{
    // Does nothing while the form is not inside a BasicDialog.
    if (BasicDialog* dialog = BasicDialog::fromWidget(this))
        dialog->setOkButtonDisabled(disabled);
}

QString ForceFormWidget::selectedEntry(const Page& page)
{
    const QListWidgetItem* item = page.list->currentItem();
    if (!item)
        return QString();
    // Only a marked entry loses its last character, so a listed name that itself ends in a star is
    // kept whole.
    if (item->data(CustomizedRole).toBool())
        return item->text().chopped(1);
    return item->text();
}

QString ForceFormWidget::selectedOs() const
{
    return selectedEntry(osPage);
}

QString ForceFormWidget::selectedService() const
{
    return selectedEntry(servicePage);
}

// The name is kept as given for the check, while the label shows the form that underscoresToBlanks
// makes of it.
void ForceFormWidget::setNewOs(const QString& name)
{
    newOsName = name;
    osPage.newValue->setText(underscoresToBlanks(name));
}

void ForceFormWidget::setNewService(const QString& name)
{
    newServiceName = name;
    servicePage.newValue->setText(underscoresToBlanks(name));
}

// Joins the entry and the version, and sets the warning and the OK button to match. For a family
// "Foo", an empty version gives "Foo" with OK enabled; "2.4" gives "Foo 2.4" with the warning
// shown and OK disabled until the check.
QString ForceFormWidget::composedName(Page& page, const QString& entry)
{
    const QString version = page.version->text().trimmed();
    // A disabled check button means the entry takes no version, so text left in the field is
    // ignored.
    const bool plain = version.isEmpty() || !page.check->isEnabled();
    page.warning->setVisible(!plain);
    setOkDisabled(!plain);
    return plain ? entry : QStringLiteral("%1 %2").arg(entry, version);
}

void ForceFormWidget::updateNewOs()
{
    const QString entry = selectedOs();
    // Without a selection the previous new name stays.
    if (!entry.isEmpty())
        setNewOs(composedName(osPage, entry));
}

void ForceFormWidget::updateNewService()
{
    const QString entry = selectedService();
    if (!entry.isEmpty())
        setNewService(composedName(servicePage, entry));
}

// Reacts to typing, as textEdited is not emitted for text set by code. An edit after a successful
// check composes the name afresh and, with a version present, disables OK again.
void ForceFormWidget::on_leOsVersion_textEdited()
{
    updateNewOs();
}

void ForceFormWidget::on_leServiceVersion_textEdited()
{
    updateNewService();
}

// Asks the appliance about the composed name and returns the name to use, or an empty string if it
// was not accepted. The buttons of the dialog and the check button are off during the call, so
// that no second check or OK can start meanwhile, and come back on whatever the answer.
QString ForceFormWidget::confirmedName(Page& page, const QString& name, const QString& entry)
{
    BasicDialog* dialog = BasicDialog::fromWidget(this);
    if (dialog)
        dialog->setButtonsDisabled(true);
    page.check->setEnabled(false);
    // Covers just the call; ForceFormDialog::reject consults this state and refuses to close
    // during it.
    checking = true;
    const TavrikResponse answer = commandManager.pvmForceCheckOs(name);
    checking = false;
    page.check->setEnabled(true);
    if (dialog)
        dialog->setButtonsDisabled(false);
    if (!commandManager.refusal().isEmpty())
        MessageDialogs::error(this, commandManager.refusal());
    QString confirmed;
    if (answer.isOk()) {
        const QString body = answer.text().trimmed();
        // An accepted answer may carry a name, which replaces the one asked for; a blank one falls
        // back to the entry without its version. Asked for "Foo 2.4", the answer "Foo 2" gives
        // "Foo 2" and a blank answer gives "Foo".
        confirmed = body.isEmpty() ? entry : body;
    }
    // Until the appliance confirmed the name, OK stays off.
    page.warning->setVisible(confirmed.isEmpty());
    setOkDisabled(confirmed.isEmpty());
    return confirmed;
}

void ForceFormWidget::checkOs()
{
    const QString confirmed = confirmedName(osPage, newOsName, selectedOs());
    // After a failed check the composed name stays on show, with OK disabled by confirmedName.
    if (!confirmed.isEmpty())
        setNewOs(confirmed);
}

void ForceFormWidget::checkService()
{
    const QString confirmed = confirmedName(servicePage, newServiceName, selectedService());
    if (!confirmed.isEmpty())
        setNewService(confirmed);
}

void ForceFormWidget::on_pbCheckOs_clicked()
{
    checkOs();
}

void ForceFormWidget::on_pbCheckService_clicked()
{
    checkService();
}

// Selects the detected name, and the selection slot then updates the new name. With nothing
// detected there is no match, and row 0 holds "Not detected", inserted there by fillList.
void ForceFormWidget::restore(Page& page, const QString& detected)
{
    const QList<QListWidgetItem*> found = page.list->findItems(detected, Qt::MatchExactly);
    QListWidgetItem* item = found.isEmpty() ? page.list->item(0) : found.first();
    if (!item)
        return;
    page.list->setCurrentItem(item);
    page.list->scrollToItem(item);
}

void ForceFormWidget::on_pbRestoreOs_clicked()
{
    restore(osPage, host.detectedOsText());
}

void ForceFormWidget::on_pbRestoreService_clicked()
{
    restore(servicePage, software.displayDetectedName);
}

// Translates a displayed name into the name the forced list stores for it, as the dialog does just
// before sending. Text that is not in the list, such as a family with a version, is returned
// unchanged.
QString ForceFormWidget::catalogueName(bool os, const QString& text) const
{
    const PvmForceList* forced = forcedList(os);
    const int index = forced ? forced->indexOfDisplayName(text) : -1;
    return index >= 0 ? forced->at(index).name : text;
}

QString ForceFormWidget::catalogueOsName(const QString& text) const
{
    return catalogueName(true, text);
}

QString ForceFormWidget::catalogueServiceName(const QString& text) const
{
    return catalogueName(false, text);
}
