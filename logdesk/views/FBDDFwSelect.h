#pragma once

// The choice of the appliances of the log database that a database source
// shows: every appliance that has logs, checked from the remembered choice.

#include "compo/BasicForm.h"

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class TLogdeskConfiguration;
class TTranslator;
class TdmCustomBddFwLogs;

class TforBDDFwSelect : public TforBasic {
    Q_OBJECT
public:
    explicit TforBDDFwSelect(QWidget* owner = nullptr);

    void SetDatabase(TdmCustomBddFwLogs* database) { database_ = database; }
    void SetConfiguration(TLogdeskConfiguration* configuration) { configuration_ = configuration; }
    // Lists the appliances having logs, checked as remembered; an empty
    // database (or one that cannot be read) is reported in an error box.
    void Fill();
    // The checked names in list order (filled when the dialog is confirmed).
    const std::vector<std::string>& Chosen() const { return chosen_; }
    // The checked names now, in list order.
    std::vector<std::string> CheckedNames() const;

    QListWidget* clbFw;
    QCheckBox* cbAll;
    TTranslator* transfwSelect;

protected:
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    void cbAllClick();
    void clbFwClickCheck();

    std::vector<std::string> chosen_;
    bool closing_ = false; // the paint that closes an empty or single-appliance list came
    TdmCustomBddFwLogs* database_ = nullptr;
    TLogdeskConfiguration* configuration_ = nullptr;
};

// Shows the choice (when showDialog) and hands the checked appliances to the
// database layer and to the remembered choice ("LastBDDFirewallSelection");
// true when at least one is chosen.
bool SelectDatabaseAppliances(TdmCustomBddFwLogs& database, TLogdeskConfiguration& configuration,
                              bool showDialog, QWidget* owner = nullptr);
