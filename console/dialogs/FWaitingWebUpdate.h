#pragma once

// The "Web update" box: runs web update tasks one after the other and logs
// their messages. A run that succeeds closes it; a failed one leaves it open
// as a resizable log. Closing while it runs asks whether to cancel.

#include "console/dialogs/BasicWaitingBox.h"

#include "console/project/OProject.h"
#include "firewall/modules/src/webupdate/OUpdateTask.h"

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPlainTextEdit;

class TforWaitingWebUpdate : public TforBasicWaitingBox {
    Q_OBJECT
public:
    explicit TforWaitingWebUpdate(TWebUpdateContext context, QWidget* owner = nullptr);
    ~TforWaitingWebUpdate() override;

    TUpdateManager& Manager() { return *manager_; }
    void AddLine(const std::string& text);
    // After a failed run: the box becomes a resizable log window.
    void BecomeLog();
    bool IsLog() const { return log_; }

    QWidget* panInfo;
    QLabel* LabProgressSize;
    QLabel* LabProgressBandWith;
    QPlainTextEdit* memInfo;
    // The question before a running box closes; yes cancels the run.
    std::function<bool(const std::string& question)> Ask;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Finished();
    // False when the user keeps the run going.
    bool MayClose();

    std::unique_ptr<TUpdateManager> manager_;
    bool log_ = false;
};

// The appliances' branches in groups of ten; true when every group was answered.
// The project's settings, lists and folder; the console's serial from the registry.
TWebUpdateContext WebUpdateContextOf(TProject& project);

bool GetFirewallsBranchFromWeb(TBranchWebUpdate& appliances, const TWebUpdateContext& context);
// The resource list, then the check of the local files.
bool GetUpdateInformationFromWeb(const TWebUpdateContext& context);
// One download per resource, in list order; false at once without a list.
bool DownloadResourcesFromWeb(TResourceList* resources, const TWebUpdateContext& context);
