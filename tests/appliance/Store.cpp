/*
 * Keeps configuration in memory as areas of records and moves it to and from a folder of text
 * files. Store::load passes each file through Store::parse and Store::save writes what
 * Store::format returns, so those two must agree on one grammar. Record searches its fields from
 * the front, ignoring the letter case of keys, which lets a key repeat and keeps fields in order.
 * Loading, parsing and saving report failure as false plus an optional message.
 */
#include "tests/appliance/Store.h"

#include <cstdio>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <strings.h>

namespace appliance {

namespace {

bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

const char kExtension[] = ".txt";

} // namespace

// Headers must match word for word, letter case included, unlike field keys. The reference points
// into the area's vector, so adding another record may invalidate it.
Record& recordOf(Area& area, const std::vector<std::string>& header)
{
    for (auto& r : area)
        if (r.header == header)
            return r;
    area.push_back({header, {}});
    return area.back();
}

std::string hexOf(const std::string& bytes)
{
    std::string text;
    char two[3];
    // The unsigned type prevents sign extension: byte 0xE9 prints as "e9", which fits the two
    // digits and terminator of the buffer.
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        text += two;
    }
    return text;
}

// Takes two digits at a time, so "4a6f" gives "Jo". An odd last digit is dropped, and std::stoi
// throws on a pair it cannot read, such as "zz".
std::string bytesOfHex(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += char(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string timestampNow()
{
    char text[32];
    std::time_t t = std::time(nullptr);
    std::tm parts;
    gmtime_r(&t, &parts);
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string Record::get(const std::string& key, const std::string& fallback) const
{
    for (const auto& [k, v] : fields)
        if (same(k, key))
            return v;
    return fallback;
}

bool Record::has(const std::string& key) const
{
    for (const auto& field : fields)
        if (same(field.first, key))
            return true;
    return false;
}

void Record::set(const std::string& key, const std::string& value)
{
    for (auto& [k, v] : fields)
        if (same(k, key)) {
            v = value;
            return;
        }
    add(key, value);
}

std::vector<std::string> Record::all(const std::string& key) const
{
    std::vector<std::string> out;
    for (const auto& [k, v] : fields)
        if (same(k, key))
            out.push_back(v);
    return out;
}

void Record::erase(const std::string& key)
{
    std::erase_if(fields, [&](const auto& field) { return same(field.first, key); });
}

void Record::erase(const std::string& key, const std::string& value)
{
    std::erase_if(fields, [&](const auto& field) { return same(field.first, key) && same(field.second, value); });
}

std::string Store::format(const Area& area)
{
    std::string text;
    for (const auto& record : area) {
        if (!text.empty())
            text += "\n";
        text += "[";
        for (size_t i = 0; i < record.header.size(); ++i)
            text += (i ? " " : "") + record.header[i];
        text += "]\n";
        for (const auto& [key, value] : record.fields)
            text += key + "=" + value + "\n";
    }
    return text;
}

bool Store::parse(const std::string& text, Area& out, std::string* error)
{
    Area area;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            Record record;
            // Splitting into words collapses runs of spaces; "[]" and "[ ]" leave the header empty
            // and are refused.
            std::istringstream words(line.substr(1, line.size() - 2));
            for (std::string word; words >> word;)
                record.header.push_back(word);
            if (record.header.empty())
                return fail(error, "line " + std::to_string(number) + ": a section without a name");
            area.push_back(std::move(record));
            continue;
        }
        // Only the first "=" splits: "url=a=b" gives key "url" and value "a=b". A field needs a
        // non-empty key and a section above it, but its value may be empty.
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || area.empty())
            return fail(error, "line " + std::to_string(number) + ": neither a section nor a key=value field");
        area.back().add(line.substr(0, eq), line.substr(eq + 1));
    }
    out = std::move(area);
    return true;
}

bool Store::load(const std::string& folder, std::string* error)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return fail(error, "cannot read the state folder " + folder);
    // Areas gather here and replace the store's only once every file has parsed, so a failed load
    // leaves the store as it was.
    std::map<std::string, Area> areas;
    for (const auto& entry : it) {
        if (!entry.is_regular_file())
            continue;
        std::string name = entry.path().filename().string();
        // sizeof counts the terminator, hence the minus one: "update.txt" becomes area "update",
        // while a file named just ".txt" is skipped.
        if (name.size() <= sizeof kExtension - 1 || !name.ends_with(kExtension))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        std::string why;
        // A failed open sets failbit without eofbit, so it is reported here instead of passing as
        // an empty area.
        if (!in.good() && !in.eof())
            return fail(error, "cannot read " + entry.path().string());
        if (!parse(text, areas[name.substr(0, name.size() - (sizeof kExtension - 1))], &why))
            return fail(error, entry.path().string() + ": " + why);
    }
    areas_ = std::move(areas);
    // The indexes were built from the records just replaced.
    indexes_.clear();
    return true;
}

bool Store::save(const std::string& folder, std::string* error) const
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return fail(error, "cannot make the state folder " + folder);
    for (const auto& [name, area] : areas_) {
        std::string path = folder + "/" + name + kExtension;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << format(area);
        // Closing flushes the buffer, so a late write error shows in the stream state tested next.
        out.close();
        if (!out)
            return fail(error, "cannot write " + path);
    }
    return true;
}

} // namespace appliance
