#include "firewall/modules/src/OResultList.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/StringList.h"
#include "commonlib/TransConsts.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <QFileInfo>

const std::array<TResponseCategoryText, ResponseCategoryCount> ResponseCategoryTexts{{
    {"Unknown", "Uknown"},
    {"100", "Success"},
    {"101", "Success: Data download"},
    {"Download with CRC error", "Success download but crc error"},
    {"102", "Success: Data Upload"},
    {"103", "Success: Disconnect"},
    {"104", "Success: Reboot needed"},
    {"110", "Success: Warning"},
    {"111", "Success: Multiple warning"},
    {"200", "Error"},
    {"201", "Error: Multi lines"},
    {"202", "Error: SRP"},
    {"203", "Error: Idle time expired"},
    {"204", "Error: Max user reached"},
    {"205", "Error: Not enough privilege"},
    {"206", "Error: Refused by the appliance's restrictions"},
    {"Connection dropped", "Error: Connection dropped"},
    {"Read timeout", "Error: Read Timeout"},
    {"File do not exists", "Error: File do not exists"},
}};

TResponseCategory ResponseCategoryFromName(std::string_view name)
{
    for (size_t i = 0; i < ResponseCategoryTexts.size(); ++i)
        if (SameText(ResponseCategoryTexts[i].Name, name))
            return CategoryAt(i);
    return Category::Unknown;
}

std::string_view ResponseCategoryDescription(TResponseCategory category)
{
    const size_t index = CategoryIndex(category);
    return index < ResponseCategoryTexts.size() ? ResponseCategoryTexts[index].Description : std::string_view();
}

bool IsSuccessCategory(TResponseCategory c)
{
    return IsPlainSuccessCategory(c) || IsWarningCategory(c);
}

bool IsPlainSuccessCategory(TResponseCategory c)
{
    using enum Category;
    return c == Ok || c == Download || c == Upload || c == Bye || c == RebootNeeded;
}

bool IsWarningCategory(TResponseCategory c)
{
    return c == Category::Warning || c == Category::Warnings;
}

bool IsErrorCategory(TResponseCategory c)
{
    using enum Category;
    return c == DownloadCrcError || c == Error || c == Errors || c == AuthenticationError || c == NoLonger
        || c == UserLimit || c == Privilege || c == Restricted || c == FileDoesNotExist;
}

TResultCodeParts SplitResultCode(int64_t code)
{
    auto low = static_cast<uint32_t>(code);
    return {low >> 20, (low >> 8) & 0xFFF, low & 0xFF};
}

TResultItem::TResultItem(std::string_view codeText, std::string message, std::string_view categoryName)
    : Category(ResponseCategoryFromName(categoryName)), Message(std::move(message))
{
    std::string text = "$" + std::string(codeText);
    if (!TryStrToInt64(text, Code))
        Code = 0;
}

std::string TResultItem::GetCodeText() const
{
    return Format("%.8x", {static_cast<uint32_t>(Code)});
}

TResultList::TResultList(const TResultList& other)
{
    *this = other;
}

TResultList& TResultList::operator=(const TResultList& other)
{
    if (this == &other)
        return *this;
    items_.clear();
    for (const std::unique_ptr<TResultItem>& item : other.items_)
        items_.push_back(std::make_unique<TResultItem>(*item));
    return *this;
}

void TResultList::AddResult(std::string_view codeText, std::string message, std::string_view categoryName)
{
    items_.push_back(std::make_unique<TResultItem>(codeText, std::move(message), categoryName));
}

const TResultItem* TResultList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

bool TResultList::HasCode(std::initializer_list<int64_t> codes) const
{
    constexpr uint32_t mask = 0xFFFFFF00;
    for (const auto& item : items_)
        for (int64_t code : codes)
            if ((static_cast<uint32_t>(item->Code) & mask) == (static_cast<uint32_t>(code) & mask))
                return true;
    return false;
}

bool TResultList::HasCategory(std::initializer_list<TResponseCategory> categories) const
{
    for (const auto& item : items_)
        for (TResponseCategory category : categories)
            if (item->Category == category)
                return true;
    return false;
}

std::string TResultList::GetMessages(std::string_view separator) const
{
    std::string text;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0)
            text += separator;
        text += items_[i]->Message;
    }
    return Trim(text);
}

std::string TResultList::AsHtml() const
{
    if (items_.empty())
        return {};
    std::string html = CommonText("<u>Administration command result :</u>") + "<br><br>";
    for (const auto& item : items_)
        html += FormatResultItem(item->Message, item->Code) + "<br><br>";
    return Trim(html);
}

std::string FormatResultItem(const std::string& message, int64_t code)
{
    std::string codeText = Format("%.8x", {static_cast<uint32_t>(code)});
    std::string name = GetCodeAreaName(SplitResultCode(code).Area);
    if (!name.empty())
        return Format(CommonText("<b>Code</b>: %s<br><b>Category</b>: %s<br><b>Message</b>: %s"),
                      {codeText, name, message});
    return Format("%s (%s)", {message, codeText});
}

namespace {

// The process-wide area names: "AAA=name" lines, duplicates ignored.
TStringList& areaNames()
{
    static TStringList names;
    return names;
}

} // namespace

std::string GetCodeAreaName(uint32_t area)
{
    std::string key = Format("%.3x", {area});
    const TStringList& names = areaNames();
    for (int i = 0; i < names.Count(); ++i) {
        const std::string& line = names[i];
        size_t equals = line.find('=');
        if (equals != std::string::npos && SameText(Trim(line.substr(0, equals)), key))
            return Trim(line.substr(equals + 1));
    }
    return {};
}

bool LoadCodeAreaNames(const TPath& fileName)
{
    TPath name = fileName;
    if (!QFileInfo::exists(PathToQString(name))) {
        QFileInfo info(PathToQString(fileName));
        QString english = info.path() + "/" + info.completeBaseName() + ".ENG";
        name = QStringToPath(english);
        if (!QFileInfo::exists(english))
            return false;
    }
    QFile file(PathToQString(name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TStringList lines;
    QByteArray bytes = file.readAll();
    lines.SetTextStr(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    TStringList& names = areaNames();
    for (int i = 0; i < lines.Count(); ++i) {
        std::string trimmed = Trim(lines[i]);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        bool known = false;
        for (int j = 0; j < names.Count() && !known; ++j)
            known = names[j] == lines[i];
        if (!known)
            names.Add(lines[i]);
    }
    return true;
}
