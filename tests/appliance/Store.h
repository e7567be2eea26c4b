#pragma once

// The configuration an emulated appliance keeps: one area per file of its
// state folder, each a list of records. A state file is made of sections:
//
//   # a comment
//   [host web]                one record: the words of its header ...
//   ip=10.0.0.1               ... and its fields, in order; a key may repeat
//   member=lan                (the members of a group, the lines of a slot)
//
// Blank lines and lines starting with "#" outside a value are skipped; a
// value runs to the end of its line as it stands.

#include <any>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace appliance {

struct Record {
    std::vector<std::string> header;
    std::vector<std::pair<std::string, std::string>> fields;

    // The first value of key (any letter case), or fallback.
    std::string get(const std::string& key, const std::string& fallback = {}) const;
    bool has(const std::string& key) const;
    // Replaces the first value of key, or appends it.
    void set(const std::string& key, const std::string& value);
    // Every value of key, in order.
    std::vector<std::string> all(const std::string& key) const;
    void add(const std::string& key, const std::string& value) { fields.emplace_back(key, value); }
    // Removes the fields of key (only those with value when it is given).
    void erase(const std::string& key);
    void erase(const std::string& key, const std::string& value);
};

using Area = std::vector<Record>;

// The current UTC time as the store and the backups write it: "YYYY-MM-DD HH:NN:SS".
std::string timestampNow();
// The record of that header, added at the end when the area has none.
Record& recordOf(Area& area, const std::vector<std::string>& header);
// Bytes kept in a field as lower-case hexadecimal, and back.
std::string hexOf(const std::string& bytes);
std::string bytesOfHex(const std::string& text);

class Store {
public:
    // Reads every regular file of folder as the area of its name (without
    // the ".txt" extension). A line that is neither a section, a field nor a
    // comment is an error naming the file and line.
    bool load(const std::string& folder, std::string* error);
    // Writes every area as folder/<area>.txt (the folder made when missing).
    bool save(const std::string& folder, std::string* error) const;

    // The area, handed out for any change: the index kept of it is dropped.
    Area& area(const std::string& name)
    {
        indexes_.erase(name);
        return areas_[name];
    }
    const std::map<std::string, Area>& areas() const { return areas_; }
    void clear()
    {
        areas_.clear();
        indexes_.clear();
    }
    // The area with an index of its records that a handler keeps from one
    // command to the next, made from the records (Index(const Area&)) when
    // the store has none. area(), load() and clear() drop it, so the handler
    // keeps it in step only with the changes it makes through this call (no
    // one changes an area through a reference that area() handed out before).
    template <class Index>
    std::pair<Area&, Index&> indexed(const std::string& name)
    {
        Area& records = areas_[name];
        std::any& index = indexes_[name];
        if (!index.has_value())
            index.emplace<Index>(records);
        return {records, std::any_cast<Index&>(index)};
    }

    // The text of one area as its file holds it, and back (area unchanged
    // when the text is refused).
    static std::string format(const Area& area);
    static bool parse(const std::string& text, Area& area, std::string* error);

private:
    std::map<std::string, Area> areas_;
    std::map<std::string, std::any> indexes_;   // by area, see indexed()
};

} // namespace appliance
