#pragma once

// The dialog that asks for the name of a new topology.

#include "compo/BasicForm.h"

#include <string>

class TTavrikEdit;
class TTranslator;

class TforTopoName : public TforBasic {
    Q_OBJECT
public:
    explicit TforTopoName(QWidget* owner = nullptr);

    // The edit's text without leading and trailing blanks.
    std::string TopologyName() const;

    TTavrikEdit* edMain;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void UpdateOkButton();
};

// Shows the dialog with name prefilled; on OK name becomes the trimmed text and the result is true.
bool AskTopologyName(std::string& name, QWidget* owner = nullptr);
