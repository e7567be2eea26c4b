#pragma once

// The general selection: the project's clients as a filtered list, or its
// topologies as a tree of their clients, to choose one or several from.

#include "compo/BasicForm.h"

#include <cstdint>
#include <string>
#include <vector>

class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TClientList;
class TProject;

// What may be chosen (bits).
constexpr uint8_t kSelectTopologies = 1, kSelectClients = 2;
// The pseudo entries of the multiple selection's list.
extern const char* const kAllClientsText;
extern const char* const kAllEnabledClientsText;

class TforGeneralSelection : public TforBasic {
    Q_OBJECT
public:
    // excluded: topologies and clients never shown.
    TforGeneralSelection(TProject& project, uint8_t selectableKinds, bool multiSelect, bool includeDisabled,
                         std::vector<const void*> excluded, QWidget* owner = nullptr);

    QTabWidget* pcMain;
    QTreeWidget* tvFlat;
    QLineEdit* edFlatFilter;
    QTreeWidget* tvTopology;

    // Fills both pages from the project.
    void Fill();
    // Takes the choice of the visible page; false (the dialog stays) when it holds nothing selectable.
    bool Validate();

    // Single selection: the object (a topology or a client) and its text; multiple: all of them.
    std::vector<void*> SelectedObjects;
    std::vector<std::string> SelectedTexts;

protected:
    // OK closes only with something selectable chosen.
    bool CloseQuery(int result) override;

private:
    void FillFlat();
    void FillTree();
    bool AddTopology(class TTopology& topology, QTreeWidgetItem* parent);
    bool Excluded(const void* object) const;
    bool Shown(const std::string& name) const;

    TProject& project_;
    uint8_t kinds_;
    bool multi_, includeDisabled_;
    std::vector<const void*> excluded_;
};

// The clients a choice stands for: each topology's clients with those below
// it, each client itself; without objects the pseudo entries' clients (never
// ghosts); then the excluded ones taken out.
void ChosenClients(const TProject& project, const std::vector<void*>& objects, const std::vector<std::string>& texts,
                   const std::vector<const void*>& excluded, TClientList& clients);

// Runs the selection; clients emptied, then the chosen ones. False when cancelled.
bool SelectClients(TProject& project, TClientList& clients, const std::vector<const void*>& excluded, bool multiple,
                   uint8_t selectableKinds, bool includeDisabled, QWidget* parent);
