#pragma once

// The forms that fill a deployment job before it starts: the list of
// destination clients, the base deployment dialog with its source and
// destinations, the object options and the objects deployment dialog.

#include "compo/BasicForm.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QStackedWidget;
class QTreeWidget;
class TClient;
class TClientList;
class TDispatching;
class TProject;

// "%s (%s) : The client version is too high for this operation" for the client.
std::string DispatchVersionTooHigh(const TClient& client);
// A managed appliance model, enabled.
bool IsDispatchWorkable(const TClient& client);

// Chooses one client of the project, the excluded ones left out; none when cancelled.
using TSourceChooser = std::function<TClient*(const std::vector<const void*>& excluded)>;
// The general selection of one client.
TClient* SelectOneClient(TProject& project, const std::vector<const void*>& excluded, QWidget* parent);
// A deployment's source chosen among the usable clients; a client of a version
// from 9.9.9.9 is refused with showError. None when cancelled or refused.
TClient* ChooseDispatchSource(TProject& project, const std::function<bool(const TClient& client)>& usable,
                              const TSourceChooser& choose, const std::function<void(const std::string&)>& showError);

// The destination clients: name and address, added through the general selection, removed by rows.
class TfrmClientList : public QWidget {
    Q_OBJECT
public:
    TfrmClientList(TProject& project, QWidget* parent = nullptr);

    QTreeWidget* Tree;
    QPushButton *bAdd, *bRemove;
    // Asked for each client before it is listed; none: every client.
    std::function<bool(TClient& client)> OnCanAdd;
    std::function<void()> OnChange;
    // Chooses the clients to add; tests put their own in place.
    std::function<bool(TClientList& chosen, const std::vector<const void*>& excluded)> SelectClients;

    void Init(const TClientList* clients);
    void AddClients(const TClientList& clients);
    void RemoveSelected();
    TClientList GetClients() const;
    bool Contains(const TClient* client) const;
    // A listed client has the source's command version and is enabled.
    bool HasValidDestinationFor(const TClient& source) const;
    // Rows of another command version than the source's, or disabled, in red.
    void ShowFor(const TClient* source);

private:
    void AddClicked();
    TProject& project_;
};

class TforGenericDispatch : public TforBasic {
    Q_OBJECT
public:
    TforGenericDispatch(TProject& project, TDispatching& job, QWidget* owner = nullptr);

    QGroupBox *gbSource, *gbDestination;
    QPushButton* bClient;
    TfrmClientList* frmClientList;
    TClient* ChosenSource = nullptr;
    // Chooses the source among the candidates; tests put their own in place.
    TSourceChooser ChooseSource;
    std::function<void(const std::string& message)> ShowError;

    void ChooseSourceClicked();
    // The rows shown for the source; OK enabled with a source and a valid destination for it.
    void UpdateOk();

    virtual bool CanValidate();
    virtual void LoadFromJob();
    virtual void SaveToJob();
    virtual bool CanAddDestination(TClient& client);
    virtual bool IsUsableSource(const TClient& client) const;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;
    // Whether OK can be pressed: a source and a valid destination for it.
    virtual bool OkEnabled() const;
    // Called when another source was chosen.
    virtual void SourceChanged() {}
    TProject& project_;
    TDispatching& job_;
    bool loaded_ = false;   // loaded from the job once, at the first show unless earlier

private:
    void SetSource(TClient* client);
};

// The options of copying the object base.
class TfrmObjectDispatchOptions : public QWidget {
    Q_OBJECT
public:
    explicit TfrmObjectDispatchOptions(QWidget* parent = nullptr);

    QCheckBox *cbCopyObjects, *cbCleanCopy, *cbMerge, *cbCopyProtectedObjectsContainedInGroups, *cbOnlyUsedObjects;
    QLabel* labOnlyUsedObjects;
    // The four others only while the object base is copied.
    void ApplyCopyRule();
    // The copy of the object base as the boxes choose it.
    void SaveTo(TDispatching& job) const;
};

class TforObjectsBaseDispatch : public TforGenericDispatch {
    Q_OBJECT
public:
    TforObjectsBaseDispatch(TProject& project, TDispatching& job, QWidget* owner = nullptr);

    QStackedWidget* pcVersions;
    std::array<QCheckBox*, 7> cbOldKinds{}, cbKinds{};
    QLabel* labNoVersion;
    std::function<void(const std::string& message)> ShowWarning;

    bool CanValidate() override;
    void LoadFromJob() override;
    void SaveToJob() override;

protected:
    void SourceChanged() override;
};

// The last word before an objects deployment: how the copy treats duplicates,
// missing objects and protected group members.
class TforObjectsDispatchValidation : public TforBasic {
    Q_OBJECT
public:
    TforObjectsDispatchValidation(bool replaceDuplicates, bool deleteMissing, bool includeProtectedMembers,
                                  QWidget* owner = nullptr);

    TfrmObjectDispatchOptions* frmOptions;
    bool ReplaceDuplicates() const;
    bool DeleteMissing() const;   // "Merge" unticked
    bool IncludeProtectedMembers() const;
};

// The objects deployment dialog, then the validation; the job takes the
// source, destinations, kinds and the three options. True when both ended with OK.
bool RunObjectsDispatchDialog(TProject& project, TDispatching& job, QWidget* parent);
