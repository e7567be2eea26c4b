#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Switches of the kinds of control that take part, one palette per family.
struct TPalStandard {
    bool ParseTCheckBox = true; // QCheckBox
    bool ParseTEdit = true; // QLineEdit without input mask
    bool ParseTLabel = true; // QLabel
    bool ParseTRadioButton = true; // QRadioButton
    bool ParseTMaskEdit = true; // QLineEdit with an input mask
    bool ParseTDateTimePicker = true; // QDateTimeEdit, QDateEdit, QTimeEdit
    bool ParseTListBox = true; // QListWidget
    bool ParseTButton = true; // QPushButton
    bool ParseTMemo = true; // QPlainTextEdit, QTextEdit
    bool ParseTComboBox = true; // QComboBox
};
struct TPalSupplement {
    bool ParseTSpeedButton = true; // QToolButton
};
struct TPalTavrik {
    bool ParseTZELIPEdit = true;
    bool ParseTTavrikEdit = true;
    bool ParseTZELDurationEdit = true;
    bool ParseTGroupBoxEx = true;
    bool ParseTZELBitBtn = true;
    bool ParseTButtonRepeat = true;
    bool ParseTZELObjectBtn = true;
};
struct TPalDx {
    bool ParseTDxTreeList = true; // QTreeView over any model
};
struct TPalWin32 {
    bool ParseTUpDown = true; // QSpinBox
    bool ParseTTrackBar = true; // QSlider
};
struct TPalVirtualControls {
    bool ParseTVirtualStringTree = true; // QTreeWidget, cells from OnVstGetText
};

// One tracked control with the fingerprint recorded for it.
struct TModifyObject {
    QPointer<QWidget> Control;
    std::string Hash;
    std::type_index Class;
    std::string Name;
};

// Tells whether the user changed anything on a form: StoreValues records a
// fingerprint of every tracked control inside AnalyseObjectIn, HasChanged
// compares the current fingerprints with them (letter case ignored). Text
// fingerprints are "$" and the upper-case hexadecimal MD5 digest of the text.
class TZELModify : public QObject {
public:
    using TControlValueChangedEvent = std::function<void(
        QWidget* control, bool& screenHasChanged, const std::string& oldHash, const std::string& newHash)>;
    using TEnableControlsEvent = std::function<void(TZELModify& sender, QWidget* control, bool& doEnable)>;
    using TParseControlsEvent
        = std::function<void(QWidget* control, bool& doParse, bool& doParseIn, const std::string& hash)>;
    using THashRequiredEvent = std::function<void(QWidget* control, std::string& hash)>;
    using TVstGetTextEvent
        = std::function<void(QTreeWidget* tree, QTreeWidgetItem* node, int column, std::string& cellText)>;

    // Tracks the owner's controls when the owner is a widget.
    explicit TZELModify(QObject* owner);

    void StoreValues();
    bool HasChanged();
    std::string Value(QWidget* control);
    bool IsControlModified(QWidget* control);
    void SetStoredValue(QWidget* control, const std::string& hash);
    void EnableControls(bool enable);
    static std::string HashText(const std::string& text);
    const std::vector<TModifyObject>& Table() const { return table_; }

    QPointer<QWidget> AnalyseObjectIn;
    TPalStandard PalStandard;
    TPalSupplement PalSupplement;
    TPalTavrik PalTavrik;
    TPalDx PalDx;
    TPalWin32 PalWin32;
    TPalVirtualControls PalVirtualControls;
    bool ParseUnManagedControls = false;
    TControlValueChangedEvent OnControlValueChanged;
    TEnableControlsEvent OnEnableControls;
    TEnableControlsEvent OnAfterEnableControls;
    TParseControlsEvent OnParseControls;
    THashRequiredEvent OnHashRequired;
    TVstGetTextEvent OnVstGetText;

private:
    struct TKind;
    static const std::vector<TKind>& Kinds();
    // The kind of exactly the control's class whose switch is set; none otherwise.
    const TKind* AdmittedKind(const QWidget* control) const;
    bool Switch(const TKind& kind) const;
    // A control of a kind whose children are its own internals (a spin box's
    // edit, a tree's viewport): they are not visited unless the form asks.
    static bool IsCompound(const QWidget* control);
    void Analyse(QWidget* container);
    void AddObject(QWidget* control, const std::string& hash);
    void AddControl(QWidget* control, const std::string& hash);
    void ClearTable();
    void EnableBelow(QWidget* container, bool enable);
    std::string TreeListSum(QWidget* control) const;
    std::string VirtualTreeSum(QTreeWidget* tree);

    std::vector<TModifyObject> table_;
};
