#pragma once

// The base of the preferences window's pages: each page loads its values from
// the settings, checks them, saves them and adapts itself to the application
// mode; a failed check names its text and the control it concerns.

#include "console/project/OAppParams.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include <string>

class QPushButton;
class TTavrikConfiguration;
class TTranslator;

class TfrmPrefBasic : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPrefBasic(QWidget* parent = nullptr);

    // True when the values may be saved; the base clears the error.
    virtual bool CheckSettings();
    virtual void LoadSettings(TTavrikConfiguration& config);
    virtual void SaveSettings(TTavrikConfiguration& config);
    virtual void SetAppMode(TApplicationMode mode);
    virtual void Retranslate();

    void SetError(const std::string& text, QWidget* control);
    void ClearError();
    // True, with the text, when a check failed with a text.
    bool GetError(std::string& text) const;
    // True, with the control, when the failure names one that can take the focus.
    bool GetErrorControl(QWidget*& control) const;

    TTranslator* Translator;

private:
    std::string error_;
    QPointer<QWidget> errorControl_;
};

// One button centred in a strip of the page's width.
class TfrmPrefBtCentered : public QWidget {
    Q_OBJECT
public:
    TfrmPrefBtCentered(const QString& caption, QWidget* parent = nullptr);
    void Retranslate();

    QPushButton* btCentered;
    TTranslator* Translator;
};

// A group box of the pages, named for the translator.
class QGroupBox;
QGroupBox* PrefGroup(const char* name, const QString& caption, QWidget* parent);
