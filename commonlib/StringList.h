#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A list of 8-bit text lines, the base of the section texts, the answer parser
// and the other line-oriented classes of the console family.
class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines) : lines_(lines) {}
    virtual ~TStringList() = default;
    TStringList(const TStringList&) = default;
    TStringList& operator=(const TStringList&) = default;
    TStringList(TStringList&&) = default;
    TStringList& operator=(TStringList&&) = default;

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    const std::string& operator[](int index) const { return lines_.at(static_cast<size_t>(index)); }
    std::string& operator[](int index) { return lines_.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Lines() const { return lines_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

    int Add(std::string line);
    void Insert(int index, std::string line);
    void Delete(int index);
    virtual void Clear();
    void AddStrings(const TStringList& other);

    // Index of the first line equal to text without regard to ASCII case, -1 when none.
    int IndexOf(std::string_view text) const;

    // Every line followed by CR LF.
    std::string Text() const;
    // Replaces the lines by those of text, cut at CR LF, CR or LF; a final line
    // break adds no empty line.
    virtual void SetTextStr(std::string_view text);

    // The lines as comma text: separated by commas, a line that is empty or
    // holds a blank, a control character, a comma or a double quote in double
    // quotes with its double quotes doubled.
    std::string CommaText() const;
    // Replaces the lines by the items of a comma text: items are separated by
    // a comma or by blanks outside double quotes; a quoted item keeps its
    // blanks and commas and loses its quotes, two double quotes inside it
    // standing for one; a comma that ends the text adds an empty item.
    void SetCommaText(std::string_view text);

    // Sorts by compare(list, index1, index2) < 0, keeping equal lines in order.
    using TCompareFunc = std::function<int(const TStringList&, int, int)>;
    void CustomSort(const TCompareFunc& compare);

    bool operator==(const TStringList& other) const { return lines_ == other.lines_; }

protected:
    std::vector<std::string> lines_;
};

// The lines of text as SetTextStr cuts them.
std::vector<std::string> SplitTextLines(std::string_view text);
