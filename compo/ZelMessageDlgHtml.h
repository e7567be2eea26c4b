#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class TZelInfoZone;

// The dialog of the appliance's HTML error, warning and information reports.
class TforHtmlDialog : public QDialog {
    Q_OBJECT
public:
    explicit TforHtmlDialog(QWidget* owner = nullptr);

    // kind: 0 warning, 1 error, other values information.
    void ShowReport(const std::string& html, uint8_t kind, bool centreVertically);
    // Shows the dialog borderless inside control; always -1.
    int FormShowAsClient(QWidget* control);
    bool IsEmbedded() const { return embedded_; }

    QWidget* panInfo;
    QLabel* iDialogType;
    TZelInfoZone* izHtmlInfo;
    QWidget* panNavigate;
    QPushButton* bOK;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormResize();

    bool embedded_ = false;
};

// Shows the HTML text modally with the picture and title of its kind, at
// width x height (at least 300 x 200).
void ShowHtmlDialog(const std::string& html, uint8_t kind, int width, int height, bool centreVertically);
void ZelMessageDlgHtml(const std::string& html, uint8_t kind, int width, int height, bool centreVertically);
