#pragma once

// The about box of the console family: the program's picture, its version, a
// link to the maker's web site and the notices of the outside components.

#include "commonlib/FileSystemName.h"

#include <QDialog>

#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class TClicLabel;
class TZelInfoZone;

class TforAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TforAboutBox(QWidget* owner = nullptr);

    QFrame* panAbout;
    QLabel* iAbout;
    QLabel* labVersion;
    TClicLabel* llTavrik;
    TClicLabel* lnkLicences;
    QWidget* panThirdPartyLicence;
    TZelInfoZone* htmlLicences;
    QPushButton* bPrevious;

    // The picture (none: the program's title stands in its place), the version
    // text and the web-site address (none: no link).
    void Prepare(const QImage& picture, const std::string& title, const std::string& version,
                 const std::string& webSite);
    // Prepare with the running program's version and the web site of the
    // shortcut "tavrik-<language>.url" beside it.
    void PrepareForProgram(const QImage& picture, const std::string& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The box in the program's language when it first shows, its version line
    // and the title standing in for the picture aside.
    void showEvent(QShowEvent* event) override;
};

// The "URL" of the section "InternetShortcut" of "<folder><name>-<language>.url"
// ("-ENG" without a language); empty when the file or the key is missing.
std::string WebSiteUrlOf(const TPath& folder, const std::string& name, const std::string& language);
