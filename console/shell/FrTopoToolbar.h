#pragma once

// The item selector: an outlook bar of the item kinds that can be placed on a
// topology, one section per category; the topological view reads the chosen
// kind and the user can drag an item onto the diagram.

#include "console/shell/OView.h"

#include "compo/GX_Outlook.h"

#include <QWidget>

#include <cstdint>

struct TTopoToolbar;

class TfrmTopoToolbar : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTopoToolbar(QWidget* parent = nullptr);

    TFEGXOutlookBar* gxbTopoToolbar;

    // Remembers the record, fills the bar and clears the selection.
    void Attach(TTopoToolbar& toolbar);
    // The flat view keeps the maker's appliances only; the topological view shows every section.
    void SetViewType(TViewType type);
    TViewType ViewType() const { return viewType_; }

    // 59 when nothing is selected.
    uint8_t SelectedKind() const;
    // Opens the section of the kind and selects it; 59 or an unknown kind clears the selection only.
    void SelectKind(uint8_t kind);

private:
    void Fill();
    TTopoToolbar* toolbar_ = nullptr;
    TViewType viewType_ = vtNone;
    TGXImages pictures_;
};

// The kinds of a section of the item selector, in the order of its items.
std::vector<uint8_t> TopoToolbarKinds(int section);
