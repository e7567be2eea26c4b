// The plugins page of the intrusion-prevention window: one node per protocol
// analyser of the profile below "Plugins", its state, its options and its
// parameters, whose editor follows the kind of the parameter. Every edit
// goes straight into the model's plugins, which Send uploads.

#include "firewall/modules/Zel/src/FSSLCiphers.h"
#include "firewall/modules/Zel/src/FSSLDataLevel.h"
#include "firewall/modules/Zel/src/FZelConfiguration.h"
#include "firewall/modules/Zel/src/OPluginPropDataSource.h"

#include "compo/CONFIGURATOR.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using OZEL::TPluginParamItem;
using OZEL::TPluginProperty;

namespace {

// Shared by the option rows and the parameter grid. The auto-attach row doubles it when it also
// holds the second check box.
constexpr int kRowHeight = 24;
constexpr int kImagePlugins = 7;
constexpr int kImageEnabled = 4;
constexpr int kImageDisabled = 5;

// The names of a list of services, split at the separators and trimmed.
std::vector<std::string> Names(const std::string& list, std::string_view separators)
{
    // Blank pieces are dropped after trimming, so with "," as separator "HTTP, , FTP " gives
    // "HTTP" and "FTP", and an empty list gives no names.
    std::vector<std::string> names;
    for (const std::string& name : SplitString(separators, list, false))
        if (std::string trimmed = Trim(name); !trimmed.empty())
            names.push_back(std::move(trimmed));
    return names;
}

// An integer spin box that takes whatever is typed or pasted; what the
// parameter keeps of it is decided when the value is stored.
class TPluginIntegerEdit : public QSpinBox {
public:
    explicit TPluginIntegerEdit(QWidget* parent)
        : QSpinBox(parent)
    {
        setRange(1, 65535);
        setFrame(false);
    }

protected:
    // Without this override the spin box would block letters and out-of-range digits while they
    // are typed. Accepting everything leaves the decision to valueFromText for the box and to
    // setModelData for the parameter.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    int valueFromText(const QString& text) const override
    {
        // The number is held in 64 bits until it is clamped, so a long entry such as 5000000000
        // ends at 65535 instead of being cut to some other int, and 0 becomes 1. std::stoll throws
        // on text without a number, so this relies on PluginIntegerValue returning digits even for
        // empty input.
        const int64_t typed = std::stoll(PluginIntegerValue(QStringToAnsi(text), nullptr));
        return int(std::clamp<int64_t>(typed, minimum(), maximum()));
    }
};

// A read-only text with the buttons of a parameter: choose and clear for a
// list of services, an ellipsis for the SSL choices.
class TPluginButtonEdit : public QWidget {
public:
    TPluginButtonEdit(QWidget* parent, bool services)
        : QWidget(parent)
    {
        // The editor stays open on top of its cell, whose own text is still painted underneath.
        // Without a filled background that text would show through.
        setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        text = new QLineEdit(this);
        // The text changes only through setEditorData; the user alters the parameter with the
        // buttons.
        text->setReadOnly(true);
        text->setFrame(false);
        layout->addWidget(text, 1);
        QStyle* style = QApplication::style();
        choose = new QToolButton(this);
        choose->setObjectName("bChoose");
        layout->addWidget(choose);
        if (services) {
            choose->setIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));
            choose->setToolTip("Choose services");
            clear = new QToolButton(this);
            clear->setObjectName("bClear");
            clear->setIcon(style->standardIcon(QStyle::SP_DialogResetButton));
            clear->setToolTip("Clear");
            layout->addWidget(clear);
        } else {
            choose->setText("...");
        }
    }

    QLineEdit* text;
    QToolButton* choose;
    // Stays null unless the editor was made for services, so it may be connected only in the
    // ParamPorts case. Like the other two widgets it is a child of this one and is deleted with
    // it.
    QToolButton* clear = nullptr;
};

// The editors of the Value column, by the kind of the row's parameter.
class TPluginValueDelegate : public QStyledItemDelegate {
public:
    // The delegate is a child of the form and keeps references to the form and to its proxy model,
    // so both must exist for as long as the view asks for editors.
    TPluginValueDelegate(TforZelConfiguration& form, QSortFilterProxyModel& rows)
        : QStyledItemDelegate(&form)
        , form_(form)
        , rows_(rows)
    {
    }

    TPluginParamItem* ParamOf(const QModelIndex& index) const
    {
        // The index comes from the sorted proxy, while Param counts rows of the unsorted source.
        // If sorting puts source row 3 first, view row 0 has to become 3 here, otherwise the edit
        // would land in a different parameter.
        return form_.PluginProperties()->Param(rows_.mapToSource(index).row());
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Returning null means the cell gets no editor. The click handlers below keep the raw
        // param pointer, so an editor is usable only while the plugin's parameter list exists.
        TPluginParamItem* param = ParamOf(index);
        if (!param)
            return nullptr;
        switch (param->Kind) {
        case OZEL::ParamInteger:
            return new TPluginIntegerEdit(parent);
        case OZEL::ParamBoolean:
            return nullptr; // a check box in the cell, stored at once
        case OZEL::ParamPorts: {
            auto* editor = new TPluginButtonEdit(parent, true);
            TforZelConfiguration* form = &form_;
            connect(editor->choose, &QToolButton::clicked, form, [form, param] { form->ChoosePluginServices(*param); });
            connect(editor->clear, &QToolButton::clicked, form, [form, param] { form->ClearPluginServices(*param); });
            return editor;
        }
        // Both kinds get the same ellipsis button. Which dialog opens is decided later in
        // EditPluginValue, by the name of the parameter.
        case OZEL::ParamCipher:
        case OZEL::ParamLevel: {
            auto* editor = new TPluginButtonEdit(parent, false);
            TforZelConfiguration* form = &form_;
            connect(editor->choose, &QToolButton::clicked, form, [form, param] { form->EditPluginValue(*param); });
            return editor;
        }
        default: {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                line->setFrame(false);
            return editor;
        }
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The editors start from the text the cell shows. Text that is no number turns into 0 in
        // toInt, which the spin box raises to its minimum of 1.
        const QString shown = index.data(Qt::DisplayRole).toString();
        // dynamic_cast is used because the two local editor classes have no Q_OBJECT, which
        // qobject_cast would need to tell them apart.
        if (auto* buttons = dynamic_cast<TPluginButtonEdit*>(editor))
            buttons->text->setText(shown);
        else if (auto* spin = dynamic_cast<TPluginIntegerEdit*>(editor))
            spin->setValue(shown.toInt());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const TPluginParamItem* param = ParamOf(index);
        if (!param || dynamic_cast<TPluginButtonEdit*>(editor))
            return; // the buttons store their choice themselves
        // Passes on the text of the box and not its value(), which is already clamped to 1..65535.
        // Here PluginIntegerValue also receives the parameter, unlike the call in valueFromText.
        if (auto* spin = dynamic_cast<TPluginIntegerEdit*>(editor))
            model->setData(index, AnsiToQString(PluginIntegerValue(QStringToAnsi(spin->text()), param)), Qt::EditRole);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            model->setData(index, AnsiToQString(PluginTextValue(QStringToAnsi(line->text()))), Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The editor takes the whole cell, so that the buttons sit at its right edge and the
        // cell's own text is covered.
        editor->setGeometry(option.rect);
    }

private:
    TforZelConfiguration& form_;
    QSortFilterProxyModel& rows_;
};

// PluginHelp appends this to the help of HTTP, and to that of FTP from version 3 on.
const char* const kPluginHelpRemark = "<br><hr>Buffer values below will provide protection against buffer overflows.";

struct TPluginHelp {
    const char* name;
    const char* html;
};
// Looked up by plugin name in PluginHelp, which translates the text before showing it. A plugin
// without an entry gets a general sentence instead, so a new analyser works without being listed
// here.
const TPluginHelp kPluginHelps[] = {
    {"HTTP", "The <b>HTTP</b> plugin checks web requests and answers against the protocol: malformed requests, "
             "over-long URLs, headers and bodies, and the methods you allow or deny.<br><br><b>Auto-attach</b> "
             "lets the plugin recognise web traffic on any port; <b>Log</b> writes every request to the web log."},
    {"FTP", "The <b>FTP</b> plugin follows the control connection of file transfers, opens the data connections "
            "it announces and refuses malformed or over-long commands.<br><br><b>Auto-attach</b> recognises FTP on "
            "any port; <b>Log</b> writes the transfers to the log."},
    {"EDONKEY", "The <b>EDONKEY</b> plugin recognises the peer-to-peer file-sharing protocol so that filter rules "
                "can block or limit it.<br><br><b>Auto-attach</b> recognises it on any port."},
    {"H323", "The <b>H323</b> plugin follows the signalling of voice and video calls and opens only the media "
             "channels that a call negotiates."},
    {"RIP", "The <b>RIP</b> plugin checks routing announcements and refuses malformed ones, so that a forged "
            "announcement cannot redirect the traffic."},
    {"DNS", "The <b>DNS</b> plugin checks name queries and answers against the protocol: malformed packets, "
            "over-long names and answers to queries that were never asked.<br><br><b>Auto-attach</b> recognises DNS "
            "on any port."},
    {"Generic", "The <b>Generic</b> plugin applies the checks common to every protocol to the connections that no "
                "other plugin analyses."},
};

} // namespace

// ---- Building

QCheckBox* TforZelConfiguration::AddPluginOption(QWidget*& panel, const char* panelName, const char* name,
                                                 const char* caption, const std::function<void(bool)>& write)
{
    // Each option has a panel of its own so that LoadPluginOptions can hide the row as a whole.
    // The panel is handed back through the reference and the box as the result. tsPluginOption
    // must already have its layout, because the row is appended to it.
    panel = new QWidget(tsPluginOption);
    panel->setObjectName(panelName);
    panel->setFixedHeight(kRowHeight);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    auto* box = new QCheckBox(AnsiToQString(Tr(caption)), panel);
    box->setObjectName(name);
    layout->addWidget(box);
    tsPluginOption->layout()->addWidget(panel);
    // clicked fires for the user's clicks but not for setChecked, so LoadPluginOptions can fill
    // the boxes without writing back into the plugin. The callback is captured by copy, as the
    // caller's function object is gone by the time of a click.
    connect(box, &QCheckBox::clicked, this, [this, write](bool checked) {
        // The callbacks use shownPlugin_ without testing it themselves; this check is what lets
        // them do so.
        if (shownPlugin_)
            write(checked);
    });
    return box;
}

void TforZelConfiguration::BuildPluginPage()
{
    // Both lists are filled first because the data source of the grid is constructed from them
    // further down.
    FillCipherStrengths(cipherStrengths_, [this](const std::string& text) { return Tr(text); });
    FillDataLevels(dataLevels_, [this](const std::string& text) { return Tr(text); });

    tsPlugins = AddPage("tsPlugins");
    auto* layout = new QVBoxLayout(tsPlugins);
    cbState = new QCheckBox(AnsiToQString(Tr("Enabled")), tsPlugins);
    cbState->setObjectName("cbState");
    QFont bold = cbState->font();
    bold.setBold(true);
    cbState->setFont(bold);
    layout->addWidget(cbState);
    connect(cbState, &QCheckBox::clicked, this, [this] { cbStateClick(); });

    splPlugins = new QSplitter(Qt::Vertical, tsPlugins);
    splPlugins->setObjectName("splPlugins");
    // Together with the minimum height of 96 on both panes this keeps the help and the tabs from
    // being dragged out of sight.
    splPlugins->setChildrenCollapsible(false);
    htmlPluginHelp = new QTextBrowser(splPlugins);
    htmlPluginHelp->setObjectName("htmlPluginHelp");
    htmlPluginHelp->setMinimumHeight(96);
    htmlPluginHelp->setFrameShape(QFrame::NoFrame);
    htmlPluginHelp->viewport()->setAutoFillBackground(false);
    pcPlugins = new QTabWidget(splPlugins);
    pcPlugins->setObjectName("pcPlugins");
    pcPlugins->setMinimumHeight(96);
    splPlugins->addWidget(htmlPluginHelp);
    splPlugins->addWidget(pcPlugins);
    splPlugins->setSizes({130, 400});
    layout->addWidget(splPlugins, 1);

    tsPluginOption = new QWidget(pcPlugins);
    tsPluginOption->setObjectName("tsPluginOption");
    auto* options = new QVBoxLayout(tsPluginOption);
    options->setSpacing(0);
    // Reads shownPlugin_ at the moment of the click, not now. One set of check boxes therefore
    // serves every plugin that is shown in turn.
    const auto plugin = [this] { return shownPlugin_; };
    cbPluginAutoAttach = AddPluginOption(panPluginAutoAttach, "panPluginAutoAttach", "cbPluginAutoAttach",
                                         "Auto-attach", [this](bool) { cbAutoAttachClick(); });
    // Lives inside the auto-attach panel, so it disappears together with that row.
    // LoadPluginOptions gives the panel its second line of height when this box is shown.
    cbPluginProbeClose = new QCheckBox(AnsiToQString(Tr("Close connection when attaching the plugin")), panPluginAutoAttach);
    cbPluginProbeClose->setObjectName("cbPluginProbeClose");
    auto* indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(cbPluginProbeClose, 1);
    // The cast relies on AddPluginOption giving its panels a QVBoxLayout.
    static_cast<QVBoxLayout*>(panPluginAutoAttach->layout())->addLayout(indented);
    connect(cbPluginProbeClose, &QCheckBox::clicked, this, [plugin](bool checked) {
        // This box is not made by AddPluginOption, so it has to test for a shown plugin on its
        // own.
        if (TPluginProperty* p = plugin())
            p->ProbeClose = checked;
    });
    cbPluginLog = AddPluginOption(panPluginLog, "panPluginLog", "cbPluginLog", "Log",
                                  [plugin](bool checked) { plugin()->Log = checked; });
    // The sense is reversed: a checked box stores PassOnFail as false. LoadPluginOptions applies
    // the same reversal when it fills the box, and the two must stay in step.
    cbPluginExtendedVerification
        = AddPluginOption(panPluginPassOnFail, "panPluginPassOnFail", "cbPluginExtendedVerification",
                          "Extended traffic verification", [plugin](bool checked) { plugin()->PassOnFail = !checked; });
    // Shoutcast, Webdav and Kazaa are stored in the plugin list of the configuration and not in
    // the single plugin. Their rows are shown only for an HTTP plugin.
    cbPluginShoutcast = AddPluginOption(panPluginShoutcast, "panPluginShoutcast", "cbPluginShoutcast", "Shoutcast",
                                        [this](bool checked) { config_->Plugins.Shoutcast = checked; });
    cbPluginWebdav = AddPluginOption(panPluginWebdav, "panPluginWebdav", "cbPluginWebdav", "Webdav",
                                     [this](bool checked) { config_->Plugins.WebDav = checked; });
    cbPluginRFC775 = AddPluginOption(panPluginRFC775, "panPluginRFC775", "cbPluginRFC775", "RFC 775",
                                     [plugin](bool checked) { plugin()->Rfc775 = checked; });
    cbPluginSSLAuth = AddPluginOption(panPluginSSLAuth, "panPluginSSLAuth", "cbPluginSSLAuth", "SSL authentication",
                                      [plugin](bool checked) { plugin()->AuthSSL = checked; });
    cbPluginNoAuth = AddPluginOption(panPluginNoAuth, "panPluginNoAuth", "cbPluginNoAuth",
                                     "No authentication validation",
                                     [plugin](bool checked) { plugin()->NoAuth = checked; });
    cbPluginKazaa = AddPluginOption(panPluginKazaa, "panPluginKazaa", "cbPluginKazaa", "Kazaa",
                                    [this](bool checked) { config_->Plugins.Kazaa = checked; });
    options->addStretch(1);
    pcPlugins->addTab(tsPluginOption, AnsiToQString(Tr("Options")));

    tsPluginStandardProperties = new QWidget(pcPlugins);
    tsPluginStandardProperties->setObjectName("tsPluginStandardProperties");
    auto* properties = new QVBoxLayout(tsPluginStandardProperties);
    properties->setContentsMargins(0, 0, 0, 0);
    panPluginPropGrid = new QWidget(tsPluginStandardProperties);
    panPluginPropGrid->setObjectName("panPluginPropGrid");
    auto* grid = new QVBoxLayout(panPluginPropGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    pluginProperties_ = new TPluginPropDataSource(cipherStrengths_, dataLevels_, this);
    pluginProperties_->OnRefused = [](const std::string& message) { ZelShowMessage(message, kMessageError); };
    // Sorting happens in this proxy and leaves the source rows in their own order. Code that takes
    // a row from the view must therefore map it back before asking pluginProperties_ for the
    // parameter.
    auto* sorted = new QSortFilterProxyModel(this);
    sorted->setSourceModel(pluginProperties_);
    cxPluginProperties = new QTableView(panPluginPropGrid);
    cxPluginProperties->setObjectName("cxPluginProperties");
    cxPluginProperties->setModel(sorted);
    cxPluginProperties->setSortingEnabled(true);
    cxPluginProperties->sortByColumn(TPluginPropDataSource::ColumnName, Qt::AscendingOrder);
    cxPluginProperties->verticalHeader()->hide();
    cxPluginProperties->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxPluginProperties->horizontalHeader()->setSectionsMovable(false);
    cxPluginProperties->horizontalHeader()->setStretchLastSection(true);
    cxPluginProperties->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxPluginProperties->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as a cell becomes current, so a value can be typed
    // without a double click.
    cxPluginProperties->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                                        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The delegate gets the same proxy the view uses, since it has to translate view rows into
    // source rows.
    cxPluginProperties->setItemDelegateForColumn(TPluginPropDataSource::ColumnValue,
                                                 new TPluginValueDelegate(*this, *sorted));
    cxPluginProperties->setColumnHidden(TPluginPropDataSource::ColumnID, true);
    cxPluginProperties->setColumnWidth(TPluginPropDataSource::ColumnName, 170);
    cxPluginProperties->setColumnWidth(TPluginPropDataSource::ColumnCategory, 80);
    cxPluginProperties->setColumnWidth(TPluginPropDataSource::ColumnValue, 190);
    grid->addWidget(cxPluginProperties);
    properties->addWidget(panPluginPropGrid);
    pcPlugins->addTab(tsPluginStandardProperties, AnsiToQString(Tr("Properties")));

    // The panel is not created here: it must exist before this method runs and must not have a
    // layout yet.
    auto* defaults = new QHBoxLayout(panPluginsDefaultConfig);
    defaults->setContentsMargins(0, 0, 0, 0);
    bZELPluginDefaultConfig = new QPushButton(AnsiToQString(Tr("&Default configuration")), panPluginsDefaultConfig);
    bZELPluginDefaultConfig->setObjectName("bZELPluginDefaultConfig");
    defaults->addWidget(bZELPluginDefaultConfig);
    defaults->addStretch(1);
    connect(bZELPluginDefaultConfig, &QPushButton::clicked, this, [this] { bZELPluginDefaultConfigClick(); });
}

// ---- The nodes

TPluginProperty* TforZelConfiguration::PluginOfNode(const QTreeWidgetItem* node) const
{
    // Only direct children of the Plugins node stand for a plugin; other nodes, the Plugins node
    // itself and null give null.
    if (!node || !nodePlugins_ || node->parent() != nodePlugins_)
        return nullptr;
    // The plugin is found by the text of the node, so that text must remain the plugin's name.
    // Because no pointer is kept in the node, the lookup still works after the plugins were
    // downloaded again.
    return config_->Plugins.Find(QStringToAnsi(node->text(0)));
}

void TforZelConfiguration::SetPluginNodeImage(QTreeWidgetItem* node, const TPluginProperty* plugin)
{
    // A null plugin gets the disabled image, which covers a node whose plugin can no longer be
    // found.
    SetNodeImage(node, plugin && plugin->State ? kImageEnabled : kImageDisabled);
}

void TforZelConfiguration::AddPluginNodes()
{
    // Does nothing while data tracking is off, while the nodes already exist or before nodeZel_ is
    // there, so repeated calls do not add the nodes twice.
    if (!cbDataTracking->isChecked() || nodePlugins_ || !nodeZel_)
        return;
    nodePlugins_ = AddNode(nullptr, Tr("Plugins"), kImagePlugins);
    for (int i = 0; i < config_->Plugins.Count(); ++i) {
        const TPluginProperty* plugin = config_->Plugins.GetItem(i);
        QTreeWidgetItem* node = AddNode(nodePlugins_, plugin->Name, kImageEnabled);
        SetPluginNodeImage(node, plugin);
        // Kept so that RefreshPluginNodes can reach the nodes without walking the tree.
        pluginNodes_.push_back(node);
    }
    tvRubrik->expandAll();
}

void TforZelConfiguration::RemovePluginNodes()
{
    // The selection moves away first, while the nodes still exist, so that the current item is not
    // one of those about to be deleted. If there are no nodes the whole method has no harmful
    // effect: the test fails and deleting null does nothing.
    if (tvRubrik->currentItem() && (tvRubrik->currentItem() == nodePlugins_ || PluginOfNode(tvRubrik->currentItem())))
        SelectRubric(0);
    ShowPlugin(nullptr);
    // Emptied together with the deletion below, as the entries are the children that go with
    // nodePlugins_.
    pluginNodes_.clear();
    delete nodePlugins_; // with its children
    // AddPluginNodes builds the nodes again only when this is null.
    nodePlugins_ = nullptr;
}

void TforZelConfiguration::RefreshPluginNodes()
{
    // The plugins were read again: nothing of the old ones stays shown.
    ShowPlugin(nullptr);
    // The nodes themselves stay and only their images are renewed; each plugin is looked up again
    // by name.
    for (QTreeWidgetItem* node : pluginNodes_)
        SetPluginNodeImage(node, PluginOfNode(node));
}

// ---- The page of one plugin

std::string TforZelConfiguration::PluginHelp(const TPluginProperty& plugin) const
{
    for (const TPluginHelp& help : kPluginHelps)
        if (SameText(plugin.Name, help.name)) {
            std::string html = Tr(help.html);
            // The remark depends on name and version: FTP at version 2 gets the plain help, FTP at
            // version 3 gets the remark too, and HTTP gets it at every version.
            if (SameText(plugin.Name, "HTTP") || (SameText(plugin.Name, "FTP") && Version() >= 3))
                html += Tr(kPluginHelpRemark);
            return html;
        }
    return Tr("Sorry, there's no help available for this plugin.");
}

void TforZelConfiguration::ShowPlugin(TPluginProperty* plugin)
{
    // Must be set before LoadPluginOptions, which ends in cbStateClick and writes the state of the
    // check box into shownPlugin_. With the previous plugin still set here, that one would receive
    // the new plugin's state.
    shownPlugin_ = plugin;
    // Null detaches the grid and leaves the other widgets as they are. Clicks on the options then
    // write nothing, since the handlers test shownPlugin_.
    if (!plugin) {
        pluginProperties_->SetParams(nullptr);
        return;
    }
    LoadPluginOptions(plugin);
    htmlPluginHelp->setHtml(AnsiToQString(PluginHelp(*plugin)));
    pluginProperties_->SetParams(&plugin->Params);
    // The rows keep their height whatever font the grids take.
    cxPluginProperties->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Has to follow SetParams, as it opens an editor for each suitable row that the grid now has.
    OpenPluginEditors();
    cxPluginProperties->setColumnHidden(TPluginPropDataSource::ColumnCategory, !plugin->Params.PerTransport);

    bool anyOption = false;
    // Asks isHidden and not isVisible: while the page itself is not on screen isVisible is false
    // for every row, which would wrongly hide the Options tab.
    for (const QWidget* row : {panPluginAutoAttach, panPluginLog, panPluginPassOnFail, panPluginShoutcast,
                               panPluginWebdav, panPluginRFC775, panPluginSSLAuth, panPluginNoAuth, panPluginKazaa})
        anyOption = anyOption || !row->isHidden();
    pcPlugins->setTabVisible(pcPlugins->indexOf(tsPluginOption), anyOption);
    // A plugin without options opens on its properties; the others open on the options.
    pcPlugins->setCurrentWidget(anyOption ? tsPluginOption : tsPluginStandardProperties);
}

void TforZelConfiguration::LoadPluginOptions(TPluginProperty* plugin)
{
    const int32_t version = Version();
    const bool http = plugin->IsHttp();
    // The box is set even when its row is hidden, so it does not keep the value of the plugin
    // shown before.
    const auto row = [](QWidget* panel, QCheckBox* box, bool shown, bool checked) {
        panel->setVisible(shown);
        box->setChecked(checked);
    };
    cbState->setChecked(plugin->State);
    row(panPluginAutoAttach, cbPluginAutoAttach, plugin->HasProbe, plugin->Probe);
    cbPluginProbeClose->setVisible(version >= 3);
    cbPluginProbeClose->setChecked(plugin->ProbeClose);
    // From version 3 on the panel is 48 high to hold both check boxes, below that 24 for one.
    panPluginAutoAttach->setFixedHeight(version >= 3 ? 2 * kRowHeight : kRowHeight);
    row(panPluginLog, cbPluginLog, plugin->HasLog, plugin->Log);
    // Shown only when the plugin has the setting, is HTTP and the version is at least 3. The value
    // is reversed as in the click handler.
    row(panPluginPassOnFail, cbPluginExtendedVerification, plugin->HasPassOnFail && http && version >= 3,
        !plugin->PassOnFail);
    row(panPluginShoutcast, cbPluginShoutcast, http, http && config_->Plugins.Shoutcast);
    row(panPluginWebdav, cbPluginWebdav, http, http && config_->Plugins.WebDav);
    row(panPluginRFC775, cbPluginRFC775, plugin->HasRfc775, plugin->Rfc775);
    row(panPluginSSLAuth, cbPluginSSLAuth, plugin->HasAuthSSL, plugin->AuthSSL);
    row(panPluginNoAuth, cbPluginNoAuth, plugin->HasNoAuth, plugin->NoAuth);
    // Kazaa exists as an option only for HTTP at version 1; in other cases the row is hidden and
    // the box unchecked.
    row(panPluginKazaa, cbPluginKazaa, http && version == 1, http && version == 1 && config_->Plugins.Kazaa);
    // Comes last because it reads cbState and cbPluginAutoAttach, both set above, to enable or
    // grey the options. It also writes State back, which is the value just loaded and so changes
    // nothing.
    cbStateClick();
}

void TforZelConfiguration::cbStateClick()
{
    const bool on = cbState->isChecked();
    if (shownPlugin_) {
        shownPlugin_->State = on;
        // The image changes only if the current node belongs to the shown plugin, so another
        // selected node is left alone.
        if (QTreeWidgetItem* node = tvRubrik->currentItem(); node && PluginOfNode(node) == shownPlugin_)
            SetPluginNodeImage(node, shownPlugin_);
    }
    for (QCheckBox* box : {cbPluginAutoAttach, cbPluginLog, cbPluginRFC775, cbPluginSSLAuth, cbPluginNoAuth,
                           cbPluginExtendedVerification, cbPluginShoutcast, cbPluginWebdav, cbPluginKazaa})
        box->setEnabled(on);
    // Left out of the loop above because it depends on two boxes: with the plugin enabled but
    // auto-attach off it stays grey.
    cbPluginProbeClose->setEnabled(on && cbPluginAutoAttach->isChecked());
    // Disabling the container also disables the grid and the editors open in it.
    panPluginPropGrid->setEnabled(on);
}

void TforZelConfiguration::cbAutoAttachClick()
{
    // Uses shownPlugin_ without a test, as it is reached only through the guarded handler of
    // AddPluginOption. Another caller would have to make sure a plugin is shown.
    shownPlugin_->Probe = cbPluginAutoAttach->isChecked();
    cbPluginProbeClose->setEnabled(cbPluginAutoAttach->isChecked() && cbState->isChecked());
}

// ---- The parameters

void TforZelConfiguration::OpenPluginEditors()
{
    QAbstractItemModel* rows = cxPluginProperties->model();
    // Holds because BuildPluginPage gives this view a QSortFilterProxyModel; a different model
    // there would break the cast.
    auto* sorted = static_cast<QSortFilterProxyModel*>(rows);
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex value = rows->index(row, TPluginPropDataSource::ColumnValue);
        const TPluginParamItem* param = pluginProperties_->Param(sorted->mapToSource(value).row());
        // These are the kinds for which the delegate makes a TPluginButtonEdit. Kept open, their
        // buttons are visible without entering the cell. A further kind with buttons has to be
        // added both here and in createEditor.
        if (param
            && (param->Kind == OZEL::ParamPorts || param->Kind == OZEL::ParamCipher || param->Kind == OZEL::ParamLevel))
            cxPluginProperties->openPersistentEditor(value);
    }
}

void TforZelConfiguration::RefreshPluginGrid()
{
    // Needed after changes that write into the parameter directly instead of through the model's
    // setData, which is how the service buttons store their value.
    pluginProperties_->Refresh();
}

void TforZelConfiguration::ClearPluginServices(TPluginParamItem& param)
{
    param.Value.clear();
    RefreshPluginGrid();
}

void TforZelConfiguration::ChoosePluginServices(TPluginParamItem& param)
{
    TFWObjectV2Select request(skTcpServices | skUdpServices | skServiceGroups | skProtocols, 0, 3,
                              ssLocal | ssGlobal);
    TFWObjectV2List& objects = session_->GetObjectList();
    // Marks the services already in the value. A stored name for which no service object is found
    // is not preselected, and since the value is rebuilt from the selection, it is lost once the
    // choice is confirmed.
    for (const std::string& name : Names(param.Value, ", "))
        if (TFWObjectV2* service = objects.FindObjectOfKinds(name, KindSet({fwoSERVICE})))
            request.AddObject(service);
    // A cancelled choice changes nothing.
    if (!SelectObjects(request))
        return;

    // A service already attached to another plugin is left out.
    const auto attachedTo = [this](const std::string& service) -> const TPluginProperty* {
        // Returns the first plugin, in list order, that has the service in a parameter named
        // DefaultPort. Other parameters holding services do not count as attaching it.
        for (int i = 0; i < config_->Plugins.Count(); ++i) {
            const TPluginProperty* plugin = config_->Plugins.GetItem(i);
            for (int j = 0; j < plugin->Params.Count(); ++j) {
                const TPluginParamItem* port = plugin->Params.GetItem(j);
                if (!SameText(port->Name, "DefaultPort"))
                    continue;
                // Whole names are compared, so a value of "HTTP_proxy, FTP" does not count as
                // containing "HTTP".
                for (const std::string& item : Names(port->Value, ","))
                    if (item == service)
                        return plugin;
            }
        }
        return nullptr;
    };
    std::string value;
    for (TFWObjectV2* object : request.Objects) {
        const std::string name = object->GetDisplayName();
        const TPluginProperty* owner = attachedTo(name);
        // Services that the shown plugin already holds are accepted again, otherwise reopening the
        // choice and confirming it would throw them out.
        if (owner && owner != shownPlugin_) {
            // Reports the owner and the service, then goes on with the rest, so one conflict does
            // not discard the other choices.
            ZelShowMessageFmt(Message(2214), {owner->Name, name}, kMessageInformation);
            continue;
        }
        // Builds the form that Names reads back: "HTTP" followed by "FTP" becomes "HTTP, FTP". If
        // every service was left out the value ends up empty.
        value += (value.empty() ? "" : ", ") + name;
    }
    // Stored only after the loop, so that attachedTo compares with the value as it was before the
    // choice.
    param.Value = value;
    RefreshPluginGrid();
}

void TforZelConfiguration::EditPluginValue(TPluginParamItem& param)
{
    bool chosen = false;
    // The dialog is picked by the parameter's name, not its kind. For a name other than these two
    // nothing opens and the grid is not refreshed.
    if (SameText(param.Name, "CipherLevel"))
        chosen = TforSSLCipher::Execute(param, cipherStrengths_);
    else if (SameText(param.Name, "PlainData"))
        chosen = TforSSLDataLevel::Execute(param, dataLevels_);
    if (chosen)
        RefreshPluginGrid();
}

// ---- Default configuration of the plugins

void TforZelConfiguration::bZELPluginDefaultConfigClick()
{
    if (!ZelConfirm(Message(1487), mtConfirmation))
        return;
    // Taken once, so that restoring, downloading and reloading all work on the same profile.
    TProfile* profile = CurrentProfile();
    const TPluginProperty* failed = nullptr;
    bool sent = false;
    {
        TWaitScope wait(session_->WaitForm(), std::nullopt);
        // Stops at the first plugin that cannot be restored; the later ones are not tried.
        for (int i = 0; i < config_->Plugins.Count() && !failed; ++i) {
            const TPluginProperty* plugin = config_->Plugins.GetItem(i);
            if (command_->RestorePluginDefaults(*plugin, profile))
                sent = true;
            else
                failed = plugin;
        }
    }
    // The wait scope has already ended here, so the message does not appear underneath it. The
    // pointer is still good because the plugins have not been downloaded again yet.
    if (failed) {
        ZelShowMessage(failed->Name + ": " + Message(1496), kMessageError);
        return;
    }
    {
        TWaitScope wait(session_->WaitForm(), std::nullopt);
        // A failure has returned above, so sent is false here only when the list has no plugins;
        // then there is nothing to activate, but the download still runs.
        if (sent)
            command_->Activate();
        command_->DownloadPlugins(*config_, profile);
        // Directly after the download, because shownPlugin_ and the grid still refer to the
        // plugins from before it. This detaches them and renews the images before the profile is
        // loaded again.
        RefreshPluginNodes();
        ReloadProfile(profile);
    }
    ZelShowMessage(Message(1495), kMessageInformation);
}
