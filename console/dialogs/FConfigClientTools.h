#pragma once

// "Client tools configuration": the versions of the suite's client programs
// that the console may start, one list per kind of program. Programs carry no
// version resource here, so the administrator types each version beside the
// program file it names.

#include "compo/CONFIGURATOR.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TClientToolsManager;

class TfrmVersionList : public QWidget {
    Q_OBJECT
public:
    TfrmVersionList(uint8_t kind, const TClientToolsManager& tools, QWidget* parent = nullptr);

    uint8_t Kind() const { return kind_; }
    // The rows as (version, file), in list order.
    std::vector<std::pair<std::string, TPath>> Rows() const;
    // Gives the focused row the file when its name is that of the kind's program.
    bool SetFileOfFocusedRow(const TPath& file);

    QTreeWidget* lvVersions;
    QPushButton* btAddVersion;
    QPushButton* btRemove;
    QToolButton* btPath;

private:
    QTreeWidgetItem* FocusedRow() const;
    void AddVersionClick();
    void RemoveClick();
    void VersionEdited(QTreeWidgetItem* row);

    uint8_t kind_;
    bool filling_ = false;
};

class TforConfigClientTools : public TforConfigurator {
    Q_OBJECT
public:
    TforConfigClientTools(TClientToolsManager& tools, const std::vector<uint8_t>& kinds, QWidget* owner = nullptr);

    const std::vector<TfrmVersionList*>& Lists() const { return lists_; }

protected:
    bool CloseQuery(int result) override;

private:
    TClientToolsManager& tools_;
    std::vector<TfrmVersionList*> lists_;
};

// True when the versions were confirmed (and registered in tools).
bool ShowClientToolsConfig(TClientToolsManager& tools, const std::vector<uint8_t>& kinds, QWidget* owner = nullptr);
