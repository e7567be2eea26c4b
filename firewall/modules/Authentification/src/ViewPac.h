#pragma once

// The viewer of the appliance's proxy auto-configuration file: the text with
// its line numbers, and a copy saved where the administrator chooses. The
// copy holds the file's own bytes, or the edited text written with the
// file's encoding and line breaks.

#include "compo/BasicForm.h"

#include "commonlib/FileSystemName.h"

#include <functional>
#include <string>

class TLineNumberMemo;

class TforViewPac : public TforBasic {
    Q_OBJECT
public:
    explicit TforViewPac(QWidget* owner = nullptr);

    // The whole file into the memo; false with the reason in error.
    bool LoadFile(const TPath& fileName, std::string& error);
    // Writes the copy; false with the reason in error.
    bool SaveTo(const TPath& fileName, std::string& error) const;

    // Asks for the copy's name (a save dialog; empty when cancelled).
    std::function<TPath()> ChooseFileName;

    TLineNumberMemo* Memo;

protected:
    bool CloseQuery(int result) override;

private:
    std::string bytes_;       // the file as read
    bool utf8_ = true;        // read as UTF-8, else as 8-bit text
    QString lineBreak_ = "\n";
    bool finalBreak_ = false;
};

// The viewer on a file, modal.
void ShowPacFile(const TPath& fileName);
