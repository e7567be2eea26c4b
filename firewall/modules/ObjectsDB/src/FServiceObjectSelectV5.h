#pragma once

// The firmware-5 choice of a rule's port: a service or service group of the
// session's object base, with the operator "=", "!=", "<" or ">".

#include "firewall/modules/src/network/OFWObjectSelectV5.h"

#include "compo/BasicForm.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TObjectGridV5;
class TObjectPageV5;
class TStringList;

class TdlgServiceObjectSelectV5 : public TforBasic {
    Q_OBJECT
public:
    enum TPage { pgService, pgServiceGroup };

    // exclude: names not offered (may be none), borrowed.
    TdlgServiceObjectSelectV5(TFirewallSession* session, const TFWObjectSelectConfig& select,
                              const TStringList* exclude, QWidget* owner = nullptr);

    const TFWObjectSelectConfig& Selection() const { return work_; }

    QTabWidget* pcMain;
    QLabel* labNoObjects;
    TObjectGridV5 *grService, *grServiceGroup;
    TObjectPageV5 *tsService, *tsServiceGroup;
    QPushButton *btOpEq, *btOpNe, *btOpLt, *btOpGt, *butEdit;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void ShowPages();
    void FillGrids();
    bool Offered(const std::string& name) const;
    void UpdateOperators();
    // The focused row of the page shown into the choice.
    void TakeRow(QTreeWidgetItem* item, bool group);
    void EditObjects();

    TFirewallSession* session_;
    TFWObjectSelectConfig work_;
    const TStringList* exclude_;
    QButtonGroup* operators_;
    bool shown_ = false;
};

bool ExecuteServiceObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig& select,
                                  const TStringList* exclude);
