#pragma once

// "Parameters": the editor of one project item (an appliance, a console
// station, a computer, a network device, a piece of hardware, a note, a
// topology placeholder) or of several appliances at once, where only the
// fields the administrator touches are written to every appliance. The editor
// works on copies; OK assigns the copy back or hands over a new item.

#include "compo/BasicForm.h"

#include "console/project/OObjects.h"

#include <QPlainTextEdit>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFEGXOutlookBar;
class TGXImages;
class TProject;
struct TGetInfosEnvironment;

// A comment memo: one line, the Enter key and pasted line breaks give nothing or blanks.
class TSingleLineMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TSingleLineMemo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The fields of a "General" page.
struct TEntityFields {
    QWidget* page = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edAddress = nullptr;
    QPushButton* btResolve = nullptr;
    QLineEdit* edLogin = nullptr;
    QLineEdit* edPassword = nullptr;
    QLineEdit* edConfirm = nullptr;
    TSingleLineMemo* memComment = nullptr;
    QWidget* panConnection = nullptr;   // address, login and passwords
};

// The pages of the categories, in the order of the stack.
enum TParametersPage { ppClient, ppStation, ppComputer, ppNetwork, ppHardware, ppNote, ppTopology };

class TforMultiParameters : public TforBasic {
    Q_OBJECT
public:
    TforMultiParameters(TProject& project, bool mayCollectInfo, QWidget* owner = nullptr);
    ~TforMultiParameters() override;

    // Before showing: the item (none for a new one), the kind of a new one, the kinds offered
    // and, in multi-edit, the appliances that receive the touched fields.
    void Prepare(TEntity* entity, uint8_t kind, TKindSet allowedKinds, bool multiEdit,
                 const std::vector<TClient*>* entities);
    // After OK: the given item, or a new one that the caller owns (Created).
    TEntity* Result() const { return result_; }
    std::unique_ptr<TEntity> TakeCreated();

    uint8_t CurrentKind() const { return kind_; }
    TEntity* WorkingCopy() const { return current_; }
    // Whether a field takes part in a multi-edit (it was clicked or typed into).
    bool IsTouched(const QWidget* field) const { return !untouched_.contains(field); }
    // Selects the kind's item in the outlook bar as a click does; false when it has none.
    bool ClickKind(uint8_t kind);

    // Runs the information collection on appliances (reset: the supervision
    // state is reset first); true when it succeeded. Unset: "&Update infos"
    // and "&Stop configuration monitoring..." stay disabled.
    std::function<bool(const std::vector<TClient*>& clients, bool resetSupervision)> CollectInfos;
    // Whether a host name resolves, for an appliance's address that is not a
    // dotted one; the resolver of the system unless a test puts its own.
    std::function<bool(const std::string& host)> ResolvesHost;

    TFEGXOutlookBar* obKinds;
    QLabel* imgKind;
    QLabel* labName;
    QLabel* labKind;
    QStackedWidget* pcPages;
    QTabWidget* pcClient;
    QWidget* tsGeneral;
    QWidget* tsAttributes;
    QWidget* tsInformation;
    QWidget* tsCustom;
    QWidget* tsSupervise;
    std::array<TEntityFields, 5> Fields;   // by page: client, station, computer, network, hardware
    QTreeWidget* tvAttributes;
    QLineEdit* edLastName;
    QLineEdit* edFirstName;
    QLineEdit* edEmail;
    QLineEdit* edCompany;
    QLineEdit* edLocation;
    QLineEdit* edZipcode;
    QLineEdit* edCountry;
    QLineEdit* edCity;
    std::array<QLineEdit*, 3> edCustom;
    QCheckBox* cbValidBackup;
    QGroupBox* gbSupervisePassword;
    QLineEdit* edSupervisePassword;
    QLineEdit* edSuperviseConfirm;
    TSingleLineMemo* memNote;
    QTreeWidget* tvTopology;
    QWidget* panInfos;
    QPushButton* btUpdateInfos;
    QPushButton* btStopMonitoring;
    QLabel* imgConfState;
    QLabel* labConfState;
    QWidget* panLegend;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    // The fields of the page at that position of Fields.
    TEntityFields BuildGeneral(QWidget* page, size_t at);
    void BuildSections();
    void ItemClicked();
    // The copy of the kind's class, with the kind set.
    TEntity* CopyFor(uint8_t kind);
    TParametersPage PageFor(uint8_t kind) const;
    void ShowKind(uint8_t kind);
    void FillPage();
    void StorePage();
    void FillClientPage();
    void UpdateTitle();
    void Resolve(TEntityFields& fields);
    bool Validate();
    bool ValidateFails(int message, QWidget* page, QWidget* focus);
    bool ValidateFails(const std::string& text, QWidget* page, QWidget* focus);
    void Apply();
    void Propagate();
    void MarkUntouched(QWidget* field, bool clear);
    void MarkTouched(QWidget* field);
    bool SuperviseRequiresPassword() const;
    // The copy's passwords can go into commands; otherwise the refusal is
    // shown and the field focused.
    bool CommandValuesValid();
    // fromOK: a failure counts as the collection of this dialog.
    bool Collect(bool fromOK);
    void StopMonitoring();
    // The copy after a collection: its kind, its page and the title.
    void ShowCollected();
    // The item of the kind in the outlook bar, without a click.
    void SelectKindItem(uint8_t kind);
    bool CollectsOnOK() const;

    TProject& project_;
    const bool mayCollectInfo_;
    TEntity* entity_ = nullptr;
    uint8_t kind_ = kKindNone;
    TKindSet allowed_ = 0;
    std::array<int, kCategoryCount> lastItems_{};
    std::unique_ptr<TEntity> generic_;
    std::unique_ptr<TClient> client_;
    std::unique_ptr<TCockpitStation> station_;
    std::unique_ptr<TTopologyEntity> topology_;
    TEntity* current_ = nullptr;
    TEntity* result_ = nullptr;
    bool multiEdit_ = false;
    bool barDoubleClicked_ = false;
    bool connectionChanged_ = false;
    bool collected_ = false;   // a collection succeeded or was tried from OK
    // The address, login and password the last collection was tried with.
    std::optional<std::array<std::string, 3>> collectedWith_;
    // The given appliance and the project's modified flag before OK first
    // assigned the copy to it: put back when the window is cancelled after a
    // collection failed.
    std::unique_ptr<TClient> before_;
    bool modifiedBefore_ = false;
    std::vector<TClient*> entities_;
    std::vector<int> sectionCategories_;   // of the outlook bar's sections
    std::string confirm_;                  // the confirmation of the password, shared by the pages
    std::set<const QWidget*> untouched_;
    std::set<const QWidget*> clickedBoxes_;
    std::unique_ptr<TGXImages> pictures_;
    TParametersPage page_ = ppClient;
};

struct TParametersResult {
    TEntity* Entity = nullptr;          // none when the editor was cancelled
    std::unique_ptr<TEntity> Created;   // Entity when it is a new item, which the caller now owns
};

// Edits an item modally. entity: the item, or none to create one of kind; allowedKinds: the kinds
// offered (empty: only the item's own, without the outlook bar); entities: the appliances of a
// multi-edit (entity then is a blank appliance); collection: what the information collection of
// an appliance needs when mayCollectInfo is set.
TParametersResult EditClientParameters(TProject& project, bool mayCollectInfo, TEntity* entity, uint8_t kind,
                                       TKindSet allowedKinds, bool multiEdit, const std::vector<TClient*>* entities,
                                       QWidget* owner = nullptr, const TGetInfosEnvironment* collection = nullptr);
