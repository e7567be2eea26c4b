/*
 * Builds the settings window from a table of rubrics and a matching series of tab pages, tied
 * together by the page number stored in each tree node. The constructor creates the pages and
 * frames; the first show loads the frames from config_, which they share until the window closes.
 * Accepting checks every frame, saves every frame into config_, compares the result with a
 * snapshot taken before loading, and then saves global_. A failed check brings the page of the
 * refusing frame forward and keeps the window open.
 */
#include "console/dialogs/FPreferences.h"

#include "console/dialogs/frPrefInterface.h"
#include "console/dialogs/frPrefPaths.h"
#include "console/dialogs/frPrefTools.h"
#include "console/dialogs/frPrefWeb.h"

#include "console/project/OConfig.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Item data slot where a tree node keeps its page number, so the link does not depend on
// translated captions or on the node's place in the tree.
constexpr int kPageRole = Qt::UserRole + 2;

struct TRubric {
    const char* caption;
    int parent;   // -1 for a top rubric
};
// Row order must match both TPreferencesRubric and the AddPage calls in the constructor, because
// the row index serves as the tab index. A parent must stand above its children: "Behavior" is row
// 4 and its parent prInterface is 3, already built when row 4 asks for it.
constexpr TRubric kRubrics[] = {
    {"General", -1},   {"Website access", -1}, {"Application update", prWebAccess},
    {"Interface", -1}, {"Behavior", prInterface}, {"Objects database", prInterface},
    {"Folders", -1},   {"Helm", -1},            {"External tools", -1},
    {"Connection settings", -1},
};

bool IsManagerMode(TApplicationMode mode) { return mode == amManager || mode == amForcedManager; }

} // namespace

TforPreferences::TforPreferences(TGlobalConfig& global, TApplicationMode mode, TProject* project, QWidget* owner)
    : TforConfigurator(owner)
    , global_(global)
    , mode_(mode)
    , project_(project)
    , config_(std::make_unique<TTavrikConfiguration>())
{
    setObjectName("forPreferences");
    setWindowTitle("Preferences");

    // Frames are created without a parent; AddPage gives them one, and with it Qt's ownership. The
    // AddPage calls have to stay in rubric order, since ShowRubric uses the page number as tab
    // index.
    frmPrefExtension = new TfrmPrefExtension(global_);
    frmPrefAppMode = new TfrmPrefAppMode(global_);
    AddPage("tsGeneral", {}, {frmPrefExtension, frmPrefAppMode});
    frmPrefWebAccess = new TfrmPrefWebAccess();
    AddPage("tsWebAccess", "When the offline mode is set, the application will not attempt to access the Internet.",
            {frmPrefWebAccess});
    frmPrefSoftUpdate = new TfrmPrefSoftUpdate(global_);
    AddPage("tsSoftUpdate", {}, {frmPrefSoftUpdate});
    frmPrefGridFont = new TfrmPrefGridFont();
    frmPrefLocalisation = new TfrmPrefLocalisation();
    AddPage("tsInterface", {}, {frmPrefGridFont, frmPrefLocalisation});
    frmPrefConfirmation = new TfrmPrefConfirmation();
    frmPrefAutomatic = new TfrmPrefAutomatic(global_);
    AddPage("tsBehavior", {}, {frmPrefConfirmation, frmPrefAutomatic});
    frmPrefObjectLdap = new TfrmPrefObjectLdap();
    frmPrefObjectMisc = new TfrmPrefObjectMisc();
    AddPage("tsObjects", {}, {frmPrefObjectLdap, frmPrefObjectMisc});
    frmPrefPaths = new TfrmPrefPaths(global_);
    AddPage("tsFolders", {}, {frmPrefPaths});
    frmPrefToolsTavrik = new TfrmPrefToolsTavrik(global_);
    AddPage("tsTavrikTools", {}, {frmPrefToolsTavrik});
    frmPrefToolsExternal = new TfrmPrefToolsExternal(global_);
    AddPage("tsExternalTools", {}, {frmPrefToolsExternal});
    frmPrefConnection = new TfrmPrefConnection();
    AddPage("tsConnection",
            "You should <b>not modify</b> the timeout values below, unless you encounter problems while connecting to "
            "your Varnguard.",
            {frmPrefConnection});

    std::vector<QTreeWidgetItem*> nodes;
    for (int page = 0; page < static_cast<int>(std::size(kRubrics)); ++page) {
        const TRubric& rubric = kRubrics[page];
        auto* node = new QTreeWidgetItem(QStringList{rubric.caption});
        node->setData(0, kPageRole, page);
        if (rubric.parent < 0)
            tvRubrik->addTopLevelItem(node);
        else
            nodes[static_cast<size_t>(rubric.parent)]->addChild(node);
        nodes.push_back(node);
    }

    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    Translator->AttachToRepository();
    Retranslate();

    for (TfrmPrefBasic* frame : frames_)
        frame->SetAppMode(mode_);
    // Deleting an item takes it out of the tree, and neither of these two has child rubrics that
    // would go with it. Their pages stay in pcDetails and their frames in frames_, so they are
    // still loaded, checked and saved, and the other page numbers do not shift.
    if (IsManagerMode(mode_)) {
        delete nodes[prExternalTools];
        delete nodes[prFolders];
    }
    Splitter1->setSizes({190, 590});
    resize(780, 520);
}

// Defined here because the header only forward-declares TTavrikConfiguration, and the unique_ptr
// needs the complete type to delete it.
TforPreferences::~TforPreferences() = default;

// Appends a tab with an optional help text above its frames. Each frame also joins frames_, whose
// order is the order of loading, checking and saving.
QWidget* TforPreferences::AddPage(const char* name, const QString& info, std::initializer_list<TfrmPrefBasic*> frames)
{
    auto* page = new QWidget(pcDetails);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    if (!info.isEmpty())
        layout->addWidget(ConfiguratorHelpZone(info, page));
    for (TfrmPrefBasic* frame : frames) {
        frame->setParent(page);
        layout->addWidget(frame);
        frames_.push_back(frame);
    }
    layout->addStretch(1);
    pcDetails->addTab(page, name);
    return page;
}

// Captions are looked up from the table's text, not from what the node shows, so a repeated call
// starts from the same source text. Walking the tree instead of the table skips removed rubrics.
void TforPreferences::Retranslate()
{
    Translator->Translate();
    for (TfrmPrefBasic* frame : frames_)
        frame->Retranslate();
    for (QTreeWidgetItemIterator it(tvRubrik); *it; ++it) {
        const int page = (*it)->data(0, kPageRole).toInt();
        (*it)->setText(0, AnsiToQString(Translator->TranslateText(kRubrics[page].caption)));
    }
}

int TforPreferences::CurrentPage() const { return pcDetails->currentIndex(); }

QTreeWidgetItem* TforPreferences::RubricOfPage(int page) const
{
    for (QTreeWidgetItemIterator it(tvRubrik); *it; ++it)
        if ((*it)->data(0, kPageRole).toInt() == page)
            return *it;
    return nullptr;
}

void TforPreferences::ShowRubric(QTreeWidgetItem* node)
{
    UpdateTitle(node);
    pcDetails->setCurrentIndex(node->data(0, kPageRole).toInt());
}

void TforPreferences::showEvent(QShowEvent* event)
{
    TforConfigurator::showEvent(event);
    // Qt can send further show events, for example after the window was minimised; loading again
    // would overwrite the user's edits.
    if (loaded_)
        return;
    loaded_ = true;
    // Taken before anything is saved: SaveSettings later writes into the same config_, and
    // RestartItems would have no old values to compare with. The values follow the member order of
    // TSnapshot.
    snapshot_ = {config_->GetLanguageISO(), config_->GetGridsFontName(), config_->GetGridsFontSize(),
                 global_.FullApplicationMode};
    for (TfrmPrefBasic* frame : frames_)
        frame->LoadSettings(*config_);
    SelectRubric(startRubric_);
    // A disabled widget cannot take the focus, so cbOffline gets it when the account edit is
    // disabled.
    if (CurrentPage() == prWebAccess)
        (frmPrefWebAccess->edAccount->isEnabled() ? static_cast<QWidget*>(frmPrefWebAccess->edAccount)
                                                  : frmPrefWebAccess->cbOffline)
            ->setFocus();
}

void TforPreferences::FocusFailure(TfrmPrefBasic& frame)
{
    for (int page = 0; page < pcDetails->count(); ++page)
        if (pcDetails->widget(page)->isAncestorOf(&frame)) {
            // A page whose rubric was removed has no node; the tab is then switched by index
            // alone.
            if (QTreeWidgetItem* node = RubricOfPage(page))
                tvRubrik->setCurrentItem(node);
            pcDetails->setCurrentIndex(page);
        }
    // The tabs of the page that hold the control come to the front, then the box says why.
    QWidget* control = nullptr;
    const bool focused = frame.GetErrorControl(control);
    for (QWidget* child = focused ? control : nullptr; child && child != this; child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()))
            stack->setCurrentWidget(child);
    std::string text;
    if (frame.GetError(text))
        ZelShowMessage(text, kMessageError);
    if (focused)
        control->setFocus();
}

// Must run after the frames have saved, as it compares the current values with the snapshot. A
// changed font name and a changed size together give one entry.
std::vector<std::string> TforPreferences::RestartItems()
{
    std::vector<std::string> items;
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    if (global_.FullApplicationMode != snapshot_.fullApplicationMode)
        items.push_back(messages.GetMessage(1904));
    if (!SameText(config_->GetLanguageISO(), snapshot_.language))
        items.push_back(messages.GetMessage(1905));
    if (config_->GetGridsFontName() != snapshot_.fontName || config_->GetGridsFontSize() != snapshot_.fontSize)
        items.push_back(messages.GetMessage(1906));
    return items;
}

bool TforPreferences::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforConfigurator::CloseQuery(result);
    // All checks run before the first SaveSettings call, so a refusal on a late page does not
    // leave earlier pages already saved. Only the first failing frame is reported.
    for (TfrmPrefBasic* frame : frames_)
        if (!frame->CheckSettings()) {
            FocusFailure(*frame);
            return false;
        }
    try {
        for (TfrmPrefBasic* frame : frames_)
            frame->SaveSettings(*config_);
        const std::vector<std::string> restart = RestartItems();
        // With only the language changed, the text is message 1907, a line with "- " and message
        // 1905, an empty line and message 618.
        if (!restart.empty()) {
            const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
            std::string text = messages.GetMessage(1907) + "\n";
            for (const std::string& item : restart)
                text += "- " + item + "\n";
            ZelShowMessage(text + "\n" + messages.GetMessage(618), kMessageInformation);
        }
        global_.Save();
    } catch (const std::exception& error) {
        // Nothing is reported as saved that was not: the window stays open.
        ZelShowMessage(error.what(), kMessageError);
        return false;
    }
    if (project_)
        project_->LoadConnectionSettings();
    // The open grids take the font and colours now; the ones opened next read them anyway.
    ReapplyGridStyles();
    return true;
}

bool ShowPreferences(int rubric, TGlobalConfig& global, TApplicationMode mode, TProject* project, QWidget* owner)
{
    TforPreferences window(global, mode, project, owner);
    window.SetStartRubric(rubric);
    return window.exec() == QDialog::Accepted;
}
