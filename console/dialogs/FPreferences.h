#pragma once

// "Preferences": the console's settings, one page per rubric of the tree.
// Every page loads its values when the window opens; OK checks every page,
// saves every page, names the changes that need a restart, writes config.xml
// and refreshes the open project's connection settings. Cancel saves nothing.

#include "compo/CONFIGURATOR.h"
#include "console/project/OAppParams.h"

#include <memory>
#include <string>
#include <vector>

class TfrmPrefAppMode;
class TfrmPrefAutomatic;
class TfrmPrefBasic;
class TfrmPrefConfirmation;
class TfrmPrefConnection;
class TfrmPrefExtension;
class TfrmPrefGridFont;
class TfrmPrefLocalisation;
class TfrmPrefObjectLdap;
class TfrmPrefObjectMisc;
class TfrmPrefPaths;
class TfrmPrefSoftUpdate;
class TfrmPrefToolsExternal;
class TfrmPrefToolsTavrik;
class TfrmPrefWebAccess;
class TGlobalConfig;
class TProject;
class TTavrikConfiguration;
class TTranslator;

// The rubrics, in tree order (each the position of its page).
enum TPreferencesRubric {
    prGeneral,
    prWebAccess,
    prSoftUpdate,
    prInterface,
    prBehavior,
    prObjects,
    prFolders,
    prTavrikTools,
    prExternalTools,
    prConnection,
};

class TforPreferences : public TforConfigurator {
    Q_OBJECT
public:
    // project: the open project, none without one.
    TforPreferences(TGlobalConfig& global, TApplicationMode mode, TProject* project, QWidget* owner = nullptr);
    ~TforPreferences() override;

    // The rubric's position in the tree, shown first.
    void SetStartRubric(int position) { startRubric_ = position; }
    const std::vector<TfrmPrefBasic*>& Frames() const { return frames_; }
    // The page of the selected rubric.
    int CurrentPage() const;
    // The tree node of a page; none when its rubric is not offered.
    QTreeWidgetItem* RubricOfPage(int page) const;

    TfrmPrefExtension* frmPrefExtension;
    TfrmPrefAppMode* frmPrefAppMode;
    TfrmPrefWebAccess* frmPrefWebAccess;
    TfrmPrefSoftUpdate* frmPrefSoftUpdate;
    TfrmPrefGridFont* frmPrefGridFont;
    TfrmPrefLocalisation* frmPrefLocalisation;
    TfrmPrefConfirmation* frmPrefConfirmation;
    TfrmPrefAutomatic* frmPrefAutomatic;
    TfrmPrefObjectLdap* frmPrefObjectLdap;
    TfrmPrefObjectMisc* frmPrefObjectMisc;
    TfrmPrefPaths* frmPrefPaths;
    TfrmPrefToolsTavrik* frmPrefToolsTavrik;
    TfrmPrefToolsExternal* frmPrefToolsExternal;
    TfrmPrefConnection* frmPrefConnection;
    TTranslator* Translator;

    void ShowRubric(QTreeWidgetItem* node) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    struct TSnapshot {
        std::string language, fontName;
        int fontSize = 8;
        bool fullApplicationMode = false;
    };
    QWidget* AddPage(const char* name, const QString& info, std::initializer_list<TfrmPrefBasic*> frames);
    void Retranslate();
    void FocusFailure(TfrmPrefBasic& frame);
    // The texts of the changed settings that take effect at the next start.
    std::vector<std::string> RestartItems();

    TGlobalConfig& global_;
    TApplicationMode mode_;
    TProject* project_;
    int startRubric_ = 0;
    std::vector<TfrmPrefBasic*> frames_;
    std::unique_ptr<TTavrikConfiguration> config_;
    TSnapshot snapshot_;
    bool loaded_ = false;
};

// Shows the preferences modally on the rubric at that position; true when they were confirmed.
bool ShowPreferences(int rubric, TGlobalConfig& global, TApplicationMode mode, TProject* project,
                     QWidget* owner = nullptr);
