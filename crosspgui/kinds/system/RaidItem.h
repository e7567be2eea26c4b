#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QString>

#include <memory>
#include <vector>

// One node of an appliance's RAID tree, decoded from "monitor raid": the
// root (no section of its own) holds the arrays and the disks of no array;
// an array holds its disks. The root decodes the whole answer.
class RaidItem : public ThreadDecoderObject
{
public:
    enum Type { TypeUnknown = 0, Disk = 1, Raid0 = 2, Raid1 = 3, HotSpare = 4 };
    enum Status { StatusUnknown = 0, Optimal = 1, Replaced = 2, Reconstructing = 3, Missing = 4, Degraded = 5,
                  Failed = 6 };

    explicit RaidItem(RaidItem* parent = nullptr, bool root = false);

    // The decoder's entry: decodeText of the kept answer.
    void decode(int id) override;
    // Rebuilds the tree under this item from the answer.
    void decodeText(const QString& answer);

    RaidItem* parentItem() const { return parent; }
    int childCount() const { return int(children.size()); }
    RaidItem* child(int row) const;
    // The position among the parent's children; -1 for the root.
    int row() const;
    // The first child of that exact name; null when none.
    RaidItem* findChild(const QString& childName) const;
    // The items of the subtree in that status, this one unless it is the root.
    int countInStatus(int wanted) const;

    static int typeFromText(const QString& text);
    static QString typeText(int type);
    static int statusFromText(const QString& text);
    // With the progress in place of %1 for Reconstructing.
    static QString statusText(int status, int progress);

    QString address;
    QString name;
    int status = StatusUnknown;
    int type = TypeUnknown;
    int progress = 0;   // only for Reconstructing
    bool isRoot = false;

private:
    RaidItem* parent;
    std::vector<std::unique_ptr<RaidItem>> children;
};
