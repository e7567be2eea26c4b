#pragma once

// The edit frames under the queue grids of the QoS window: name, comment and
// colour of every queue, the level of a priority queue, the four bandwidths
// of a class-based queue. Every accepted change goes into the selected
// queues at once, through an editing proxy.

#include "firewall/modules/src/rules/OQos.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class TTavrikEdit;

// The editing view of the selected queues: reads come from a working copy of
// the first one, writes go to the working copy and then to every queue.
class TProxyQosId : public TQosId {
public:
    TProxyQosId() = default;
    void SetQueues(const std::vector<TQosId*>& queues);
    const std::vector<TQosId*>& Queues() const { return queues_; }
    bool IsMultiple() const { return queues_.size() > 1; }
    bool HasSelection() const { return !queues_.empty(); }

    // At least one queue, and all valid.
    bool IsValid() const override;
    void Clear() override;

    const TQosId& Working() const { return working_; }
    std::string GetStrProp(TQosProperty property) const;
    TQosBandwidth GetBdwProp(TQosProperty property) const { return working_.GetBdwProp(property); }

    void SetAllColor(TColor value);
    void SetAllQueueType(TQueueType value);
    void SetAllPriority(uint8_t level);
    void SetAllStrProp(TQosProperty property, const std::string& text);
    void SetAllBdwProp(TQosProperty property, TQosBandwidth value);

private:
    // The working copy first, then the queues from the last to the first.
    void ForAll(const std::function<void(TQosId&)>& set);

    std::vector<TQosId*> queues_;
    TQosId working_;
};

// Name, comment and colour; the validation and the focus of refused values.
class TQIdBasicFrame : public QWidget {
    Q_OBJECT
public:
    explicit TQIdBasicFrame(QWidget* parent = nullptr);

    void SetConfig(TQosConfig* config);
    // Only after a successful validation: pending values go to the old
    // selection first.
    void SetSelection(const std::vector<TQosId*>& queues);
    // The control's value (none: the whole selection); a refusal is shown
    // unless silent, and the control gets the focus with its stored value.
    bool Validate(QWidget* control, bool silent);
    // The check of leaving the page, silent, without remembering it.
    bool CanLeave();
    bool LastValid() const { return lastValid_; }
    const TProxyQosId& Proxy() const { return proxy_; }

    // Set by the window: (frame, 2, queue type) after each change.
    std::function<void(TQIdBasicFrame*, int, TQueueType)> OnChange;

    QTabWidget* pcPages;
    QWidget* tsDescription;
    QWidget* tsSettings;
    QWidget* tsAdvanced;
    TTavrikEdit* edName;
    QPushButton* bColor;
    TTavrikEdit* edComment;
    // The colour a click on bColor offers; the colour dialog by default.
    std::function<bool(TColor& color)> ChooseColor;

protected:
    virtual void LoadFromProxy();
    virtual void SaveToProxy();
    virtual void UpdateEnabled();
    virtual void ClearControls();
    virtual bool ValidateControl(QWidget* control, bool silent);
    virtual void FocusProperty(TQosProperty property, bool restore);
    virtual TQosProperty PropertyOfControl(QWidget* control) const;
    // An edit left, Enter, a colour, a unit or a level chosen.
    virtual void ControlNotify(QWidget* control);
    void NotifyChange();
    void ShowSelection();
    // A warning box unless silent; false.
    bool Refuse(const std::string& text, bool silent);
    // The edits of the frame send ControlNotify when left or on Enter.
    void Watch(TTavrikEdit* edit);
    QWidget* PageWithLabel(QWidget* page, const QString& name, const char* title);

    TQosConfig* config_ = nullptr;
    TProxyQosId proxy_;
    bool lastValid_ = false;
    TColor shownColor_ = 0;

private:
    void ShowColor(TColor color);
};

class TQIdPriqFrame : public TQIdBasicFrame {
    Q_OBJECT
public:
    explicit TQIdPriqFrame(QWidget* parent = nullptr);

    QSlider* tbPriority;
    QLabel* lbLevel;

protected:
    void LoadFromProxy() override;
    void SaveToProxy() override;
    void ClearControls() override;
    TQosProperty PropertyOfControl(QWidget* control) const override;
    void ControlNotify(QWidget* control) override;

private:
    void ShowLevel(uint8_t priority);
};

// The four bandwidths in Kbits, Mbits or percent, with the replication of
// the rule direction's values to the reverse direction.
class TQIdCbqFrame : public TQIdBasicFrame {
    Q_OBJECT
public:
    explicit TQIdCbqFrame(QWidget* parent = nullptr);

    struct TValueControls {
        TTavrikEdit* edit = nullptr;
        QComboBox* unit = nullptr;
        QCheckBox* noLimit = nullptr; // the maxima only
    };
    TValueControls Controls(TQosProperty property) const;
    bool MinLink() const { return minLink_; }
    bool MaxLink() const { return maxLink_; }
    // The reply to the replication question; a question box by default.
    std::function<bool()> ConfirmDropReplication;

protected:
    void LoadFromProxy() override;
    void SaveToProxy() override;
    void ClearControls() override;
    bool ValidateControl(QWidget* control, bool silent) override;
    void FocusProperty(TQosProperty property, bool restore) override;
    TQosProperty PropertyOfControl(QWidget* control) const override;
    void ControlNotify(QWidget* control) override;

private:
    TQosBandwidth GetBandwidth(TQosProperty property) const;
    void SetBandwidth(TQosProperty property, TQosBandwidth value);
    void SetEditMaximum(TQosProperty property);
    bool HasBoundary(std::initializer_list<TQosProperty> excluded) const;
    bool MinNotAboveMax(TQosProperty minimum, TQosProperty maximum) const;
    bool PercentAccepted(TQosProperty property) const;
    bool UpdateReplication(TQosProperty property);
    void RestorePair(TQosProperty failing, std::initializer_list<TQosProperty> pair);

    TValueControls min_, max_, minRev_, maxRev_;
    bool minLink_ = false, maxLink_ = false;
    bool loading_ = false;
};

// A monitoring queue: the description page only.
class TQIdMonitoringFrame : public TQIdBasicFrame {
    Q_OBJECT
public:
    explicit TQIdMonitoringFrame(QWidget* parent = nullptr);
};
