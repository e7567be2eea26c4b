#pragma once

// The QoS configurator: the general settings (item limit, drop policy,
// bandwidth reference) and one page per queue type with the grid of its
// queues and the edit frame of the selected one; OK sends the differences
// and activates them.

#include "compo/BasicForm.h"
#include "compo/CONFIGURATOR.h"
#include "firewall/modules/Qos/src/OQosCmd.h"
#include "firewall/modules/Qos/src/frQIdEdit.h"

#include <QIcon>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TTavrikEdit;

// Colour swatches of the queues, one per colour, made once.
class TZelColorList {
public:
    QIcon GetColorIcon(TColor color);

private:
    std::map<TColor, QIcon> swatches_;
};

class TQosGeneralFrame : public QWidget {
    Q_OBJECT
public:
    explicit TQosGeneralFrame(QWidget* parent = nullptr);
    void SetConfig(TQosConfig* config);
    // (frame, 0 bandwidth reference or 1 drop policy, qtNone).
    std::function<void(QWidget*, int, TQueueType)> OnChange;

    QLabel* lbLimit;
    QComboBox* cbDrop;
    TTavrikEdit* edBandwidth;
    QComboBox* cbUnit;

private:
    void BandwidthChanged();
    void SetMaximum();

    TQosConfig* config_ = nullptr;
    bool loading_ = false;
};

// The queues of one type: a grid with one row per queue, Add, Delete and
// Convert, and the count.
class TQIdGridFrame : public QWidget {
    Q_OBJECT
public:
    enum TColumn { colName, colType, colPriority, colMin, colMax, colMinRev, colMaxRev, colUsed, colComments };

    TQIdGridFrame(TZelColorList* colors, QWidget* parent = nullptr);
    void Initialize(TQosConfig* config, TQueueType type);
    void Reload(TQosId* focus);
    void AppendQId(TQosId* queue);
    // The queue has left the configuration already.
    void DeleteNode(TQosId* queue);
    // The remembered selection, the focused queue first.
    std::vector<TQosId*> GetSelection() const { return selection_; }
    void RestoreSelection();
    // Remembers the selection and enables Delete and Convert.
    void SelectionChanged();
    TQosId* QueueOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemOf(const TQosId* queue) const;
    // Repaints the rows (validity colour, values).
    void Refresh();

    QTreeWidget* vtStringTree;
    QPushButton* bAdd;
    QPushButton* bDelete;
    QPushButton* bConvert;
    QLabel* stItemCount;

private:
    void Focus(QTreeWidgetItem* item);
    void FillItem(QTreeWidgetItem* item, const TQosId& queue);
    void UpdateCount();

    TZelColorList* colors_;
    TQosConfig* config_ = nullptr;
    TQueueType type_ = qtNone;
    std::vector<TQosId*> selection_;
};

// The choice of another type for the selected queues.
class TforQIdConvert : public TforBasic {
    Q_OBJECT
public:
    explicit TforQIdConvert(const TProxyQosId& proxy, QWidget* owner = nullptr);
    TQueueType Chosen() const;

    QLabel* lbText;
    QLabel* edCurrent;
    QComboBox* cbNewType;

private:
    std::vector<TQueueType> choices_;
};

// Shows the dialog; on OK sets the chosen type on every selected queue.
bool LaunchQIdConvert(TProxyQosId* proxy);

// The usage lines of a queue: its global, then its local filter slots.
std::string QIdUsageText(const TQosId& queue);

class TforQoSConfigurator : public TforConfigurator {
    Q_OBJECT
public:
    explicit TforQoSConfigurator(TFirewallSession* session, QWidget* owner = nullptr);

    // Loads, binds and shows the window modally; true after OK and a
    // successful write.
    static bool Launch(TFirewallSession* session);
    bool LoadConfig();
    // Binds the frames to the loaded configuration; false when it failed.
    bool Open();
    bool SendConfig();
    void UpdateWarnings();
    void AddQId(TQueueType type);
    void DeleteQId(TQueueType type);
    // The selection of the type's grid becomes the new type (the dialog's choice).
    void ConvertQIds(TQueueType type, const std::function<bool(TProxyQosId&)>& choose);
    void FrameChanged(QWidget* frame, int what, TQueueType type);

    TQosConfig& Config() { return config_; }
    bool Writable() const { return writable_; }
    TQIdGridFrame* Grid(TQueueType type) const { return grids_[type]; }
    TQIdBasicFrame* EditFrame(TQueueType type) const { return frames_[type]; }
    int PageOf(TQueueType type) const { return type + 1; }

    TQosGeneralFrame* GeneralFrame;
    QWidget* panWarning;
    QLabel* stWarning;

    void ShowRubric(QTreeWidgetItem* node) override;

protected:
    void IsModified(bool& modified) override;
    bool CloseQuery(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* AddPage(const char* node, int level, const char* help);
    void BuildQueuePage(TQueueType type, const char* node, const char* help);
    void GridSelectionChanged(TQueueType type);
    void ShowUsage(const TQosId& queue);

    TFirewallSession* session_;
    TZelCmdQos command_;
    TQosConfig config_;
    bool writable_ = false;
    bool restoring_ = false;
    bool okChecked_ = false;
    TZelColorList colors_;
    std::array<TQIdGridFrame*, 4> grids_{};
    std::array<TQIdBasicFrame*, 4> frames_{};
    std::vector<QTreeWidgetItem*> parents_;
};
