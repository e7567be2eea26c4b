#pragma once

// The start choice of global mode when the command line names no project:
// a new project, a project to open, the last project, or leaving; a link
// offers to start again in manager mode.

#include "commonlib/FileSystemName.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class TClicLabel;
class TGlobalConfig;
class TZELSpeedPanel;
class TdmResources;

enum TBeginChoice : uint8_t { bcNewProject, bcOpen, bcOpenLast, bcExit };

class TforBeginChoice : public QDialog {
    Q_OBJECT
public:
    TforBeginChoice(const TPath& lastProject, TGlobalConfig& config, TdmResources* resources,
                    QWidget* owner = nullptr);

    TZELSpeedPanel *spNewProject, *spOpen, *spOpenlast, *spExit;
    QLabel* labOpenLastComment;
    TClicLabel* lnkChangeMode;
    uint8_t Choice = bcExit;
    // The question of the change-mode link; tests put their own in place.
    std::function<bool(const std::string& question)> Ask;

    // The choice; closing the window any other way gives bcExit.
    static uint8_t Execute(const TPath& lastProject, TGlobalConfig& config, TdmResources* resources);

    void ChangeModeClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TZELSpeedPanel* AddPanel(const char* name, const char* caption, const QString& comment, uint8_t choice,
                             QLabel** commentLabel = nullptr);
    TPath lastProject_;
    TGlobalConfig& config_;
    TdmResources* resources_;
};
