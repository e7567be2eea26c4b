#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

class LinkLabel;
class QPushButton;
class QTextBrowser;

// The help window: where the suite's manuals are found, and a link that
// opens the customer area of the maker's web site in the browser.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    // The host of the customer area; its path and query are fixed.
    static constexpr const char* CustomerAreaHost = "www.tavrik.com";
    static QUrl customerAreaUrl();

    explicit HelpDialog(QWidget* parent = nullptr);
    ~HelpDialog() override;

public slots:
    void openUrl();

private:
    struct Form;
    std::unique_ptr<Form> ui;
};
