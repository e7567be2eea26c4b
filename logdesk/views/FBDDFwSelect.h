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
    // Lists the appliances having logs, those named checked; an empty
    // database (or one that cannot be read) is reported in an error box.
    void Fill(const std::vector<std::string>& checked);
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
};

// Shows the choice (when showDialog) and hands the checked appliances to the
// database layer and to the remembered choice ("LastBDDFirewallSelection");
// true when at least one is chosen. Without the dialog the appliances given
// (those of the command line), else the remembered ones, are checked: given
// ones the database does not have are said in a box and not remembered; a
// remembered choice that matches none shows the dialog as a first opening does.
bool SelectDatabaseAppliances(TdmCustomBddFwLogs& database, TLogdeskConfiguration& configuration,
                              bool showDialog, QWidget* owner = nullptr, const std::vector<std::string>& given = {});
