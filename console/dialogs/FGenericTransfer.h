#pragma once

// The reading of a deployment's source before its window runs: each form
// opens a session of its own to the job's source, shows the progress and the
// state of the connection, reads what its kind deploys into the project's
// deployment job and closes itself. The slot choice also asks which slot of
// the source goes to which slot of the destinations and offers the slot to
// the rule editor first.

#include "compo/BasicForm.h"

#include "firewall/modules/Comm/src/CommDef.h"
#include "firewall/modules/src/OFirewallSessionRelease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QProgressBar;
class TClient;
class TDispatching;
class TProject;
class TSlotConfig;
class TTCPClientList;

// What the forms ask and tell the user; tests put their own in place. None:
// message boxes, the slot module's selector and the rule modules' editors.
struct TTransferUi {
    // kind 0 warning, 1 error, 2 information.
    std::function<void(const std::string& text, int kind)> Show;
    std::function<bool(const std::string& question)> Ask;
    // A slot number above 0, or the choice cancelled.
    std::function<int32_t(TSlotConfig& slotList, const std::string& caption)> SelectSlot;
    // The slot options; false when cancelled.
    std::function<bool(bool& activate)> SlotOptions;
    // The job's slot of the kind in its module's editor, its name and comment
    // edited in place; true when confirmed.
    std::function<bool(TFirewallSession& session, TDispatching& job, uint8_t slotKind, bool global)> EditSlot;
};

class TforGenericTransfer : public TforBasic {
    Q_OBJECT
public:
    // The job's source when it is still the project's client of its id; its
    // session's time-outs are the project's.
    TforGenericTransfer(TProject& project, TTCPClientList* threads, const TTransferUi& ui, QWidget* owner = nullptr);
    ~TforGenericTransfer() override;

    QLabel* panStatus;
    QProgressBar* pbProgress;

    TClient* Source() const { return source_; }
    TFirewallSession* Session() const { return session_.get(); }
    bool Transferred() const { return transferred_; }
    // "An error occured during the gathering of information from %s:\r\r%s"
    // with the source's name and the session's last results.
    void ReportTransferError();

protected:
    // The kind's reading once the session is authenticated; false keeps the form open.
    virtual bool Transfer() { return true; }
    void showEvent(QShowEvent* event) override;
    void SetStatus(const std::string& text);

    TProject& project_;
    TDispatching& job_;
    TTransferUi ui_;
    bool transferred_ = false;

private:
    void FirstActivation();
    void StatusChanged(TConnectionStatus status);

    TClient* source_ = nullptr;
    std::unique_ptr<TFirewallSession> session_;
    bool firstActivation_ = true;
};

// The source's object base: the older firmware's copy, or the snapshot of
// current firmware with the job's protected-members choice.
class TforObjectsBaseTransfer : public TforGenericTransfer {
    Q_OBJECT
public:
    using TforGenericTransfer::TforGenericTransfer;
    // Older firmware: the offer to edit the read object base before it is sent.
    void OfferObjectEdit();

protected:
    bool Transfer() override;
};

// The source's QoS queues, cut to what the destinations of the QoS window
// accept (and, when asked, to the queues the filter rules use).
class TforQOSTransfer : public TforGenericTransfer {
    Q_OBJECT
public:
    using TforGenericTransfer::TforGenericTransfer;

protected:
    bool Transfer() override;
};

// The source's intrusion-prevention settings of the job's alarm profile, its
// alarms per classification, plugins and address lists, and its object base.
class TforZELTransfer : public TforGenericTransfer {
    Q_OBJECT
public:
    using TforGenericTransfer::TforGenericTransfer;

protected:
    bool Transfer() override;
};

// Which slot of the source goes to which slot of the destinations, and the
// source slot's rules (and objects when they are copied).
class TforChooseSlot : public TforGenericTransfer {
    Q_OBJECT
public:
    TforChooseSlot(TProject& project, TTCPClientList* threads, const TTransferUi& ui, uint8_t slotKind, bool global,
                   QWidget* owner = nullptr);
    ~TforChooseSlot() override;

    bool Done() const { return done_; }
    // After the choice: the editor, the object base and the kind's questions;
    // the result is the done flag.
    bool FinishChoice();

protected:
    bool Transfer() override;

private:
    bool ReadSlotRules();
    bool ReadObjects();

    uint8_t slotKind_;
    bool global_;
    bool done_ = false;
    std::unique_ptr<TSlotConfig> slots_;
};

class TforSlotDispatchOptions : public TforBasic {
    Q_OBJECT
public:
    TforSlotDispatchOptions(bool activate, QWidget* owner = nullptr);
    QCheckBox* cbActivate;
};

bool StartObjectsTransfer(TProject& project, TTCPClientList* threads, const TTransferUi& ui = {});
bool StartQosTransfer(TProject& project, TTCPClientList* threads, const TTransferUi& ui = {});
bool StartZelTransfer(TProject& project, TTCPClientList* threads, const TTransferUi& ui = {});
// The slot choice with its follow-up questions; true when the job is ready.
bool RunSlotChoice(TProject& project, TTCPClientList* threads, uint8_t slotKind, bool global,
                   const TTransferUi& ui = {});
// The options dialog; on OK activate takes the box's value.
bool RunSlotDispatchOptions(bool& activate);
