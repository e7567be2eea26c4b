#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

// The base of the wizards: pages without tabs beside a picture, a step label,
// and the buttons "< &Previous", "&Next >" and "&Cancel" (Cancel closes with
// the Cancel result). Next asks PageChanging, which may veto, then moves on
// and calls PageChanged; on the last page Next reads FinishCaption. After the
// base has handled Next, NextClicked tells the wizard whether Next was
// pressed on the last page (finish): a wizard checks and commits there. Before
// that, typed letters the 8-bit page lacks are refused on any page, with a
// message naming the field, and the wizard stays on the refused edit's page.
// Previous goes back through the pages visited, with GoingBack() set while
// PageChanging runs.
class TforCustomWizard : public QDialog {
    Q_OBJECT
public:
    explicit TforCustomWizard(QWidget* owner = nullptr);
    ~TforCustomWizard() override;

    // Appends a page (the wizard takes it) under its name; its index.
    int AddPage(QWidget* page, const std::string& name);
    int PageCount() const;
    int PageIndex() const;
    QWidget* Page(int index) const;
    // Shows the page without asking PageChanging (an error on another page).
    // Previous then goes back from it as from a page reached by Next; a page
    // visited on the way is gone back to, as Previous would.
    void ShowPage(int index);
    // Shows the first page that holds control (at any depth).
    void ShowPageOf(const QWidget* control);
    bool IsLastPage() const { return PageIndex() == PageCount() - 1; }
    bool GoingBack() const { return goingBack_; }

    // The caption of Next on the last page ("&Finish" unless set).
    void SetFinishCaption(const std::string& caption);
    // Next reads the finish caption on this page too (a wizard that may
    // finish before its last page), or its usual caption again.
    void SetNextFinishes(bool finish);
    // Whether Next reads the finish caption.
    bool NextFinishes() const { return IsLastPage() || nextFinishes_; }
    // The picture beside the pages.
    void SetPicture(const QImage& picture);

    QStackedWidget* pcWizard;
    QLabel* imgWizard;
    QLabel* lblStep;
    QPushButton* bPrevious;
    QPushButton* bNext;
    QPushButton* bCancel;

protected:
    // The show event also puts the wizard into the program's language the first time.
    bool event(QEvent* event) override;
    // Asked before leaving page from for page to; false keeps the page.
    virtual bool PageChanging(int from, int to);
    virtual void PageChanged(int index);
    // Runs after the base handled Next; finish: it was pressed on the last page.
    virtual void NextClicked(bool finish);

private:
    bool MoveTo(int index);
    void bNextClick();
    void bPreviousClick();
    void UpdateButtons();

    std::vector<int> history_;
    std::string finishCaption_ = "&Finish";
    // The caption of Next on the other pages, as the translator left it.
    QString nextCaption_ = "&Next >";
    bool goingBack_ = false;
    bool nextFinishes_ = false;
};
