#pragma once

// "Client file import": new clients of a project from a delimited text file.

#include "console/dialogs/FClientFile.h"

class QGroupBox;
class TProject;

class TforFirewallFileImport : public TforClientFile {
    Q_OBJECT
public:
    static constexpr int kPreviewLines = 20;

    TforFirewallFileImport(const TPath& fileName, TProject& project, QWidget* owner = nullptr);

    QGroupBox* gbPreview;
    // The lines of the preview; false when the file cannot be read.
    bool LoadPreview();
    int Imported() const { return imported_; }

protected:
    void OptionsChanged() override;
    bool CloseQuery(int result) override;

private:
    TZelCSV preview_;
    TPath fileName_;
    TProject& project_;
    int imported_ = 0;
};

// False at once for a missing file; true when the window closed with OK (the new clients then in the project).
bool ImportClientFile(const TPath& fileName, TProject& project, QWidget* owner = nullptr);
