/*
 * Maps between language names, three-letter codes, locale identifiers and Qt locales, and finds
 * the translation files that lie beside a program. Two fixed tables feed it: kLanguages for
 * translation files and their names, kLocales for the system's locales. ListTranslationFiles keeps
 * the files whose suffix is a code of the first table; FillLanguageCombo turns them into items,
 * and LanguageExtFromName can lead such an item back to its code. Searches run through the tables
 * in order and take the first match, and unknown input gives a fixed fallback, an empty text, 0 or
 * -1 instead of an error.
 */
#include "commonlib/Languages.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <array>

namespace {

// GetLanguageRecord addresses the rows by position, so moving a row changes what an index held
// elsewhere means.
constexpr TLanguage kLanguages[] = {
#include "commonlib/LanguageTable.inc"
};
// GetLanguageRecord checks its index against kLanguageCount, so the table must have exactly that
// many rows.
static_assert(std::size(kLanguages) == kLanguageCount);

// The system's abbreviations of the locales the family supports, by locale identifier.
struct TLocaleRow {
    // The low ten bits tell the language and the bits above them the variant: 0x0407 and 0x0807
    // are both German.
    int32_t Lcid;
    QLocale::Language Language;
    QLocale::Territory Territory;
    const char* Ext;
};
// LocaleList keeps this order, so a row's place here is the position that IndexOfLocale returns
// and LocaleExtAt takes.
const TLocaleRow kLocales[] = {
    {0x0401, QLocale::Arabic, QLocale::SaudiArabia, "ARA"},
    {0x0402, QLocale::Bulgarian, QLocale::Bulgaria, "BGR"},
    {0x0403, QLocale::Catalan, QLocale::Spain, "CAT"},
    {0x0404, QLocale::Chinese, QLocale::Taiwan, "CHT"},
    {0x0405, QLocale::Czech, QLocale::CzechRepublic, "CSY"},
    {0x0406, QLocale::Danish, QLocale::Denmark, "DAN"},
    {0x0407, QLocale::German, QLocale::Germany, "DEU"},
    {0x0408, QLocale::Greek, QLocale::Greece, "ELL"},
    {0x0409, QLocale::English, QLocale::UnitedStates, "ENU"},
    {0x040B, QLocale::Finnish, QLocale::Finland, "FIN"},
    {0x040C, QLocale::French, QLocale::France, "FRA"},
    {0x040D, QLocale::Hebrew, QLocale::Israel, "HEB"},
    {0x040E, QLocale::Hungarian, QLocale::Hungary, "HUN"},
    {0x040F, QLocale::Icelandic, QLocale::Iceland, "ISL"},
    {0x0410, QLocale::Italian, QLocale::Italy, "ITA"},
    {0x0411, QLocale::Japanese, QLocale::Japan, "JPN"},
    {0x0412, QLocale::Korean, QLocale::SouthKorea, "KOR"},
    {0x0413, QLocale::Dutch, QLocale::Netherlands, "NLD"},
    {0x0414, QLocale::NorwegianBokmal, QLocale::Norway, "NOR"},
    {0x0415, QLocale::Polish, QLocale::Poland, "PLK"},
    {0x0416, QLocale::Portuguese, QLocale::Brazil, "PTB"},
    {0x0418, QLocale::Romanian, QLocale::Romania, "ROM"},
    {0x0419, QLocale::Russian, QLocale::Russia, "RUS"},
    {0x041A, QLocale::Croatian, QLocale::Croatia, "HRV"},
    {0x041B, QLocale::Slovak, QLocale::Slovakia, "SKY"},
    {0x041C, QLocale::Albanian, QLocale::Albania, "SQI"},
    {0x041D, QLocale::Swedish, QLocale::Sweden, "SVE"},
    {0x041E, QLocale::Thai, QLocale::Thailand, "THA"},
    {0x041F, QLocale::Turkish, QLocale::Turkey, "TRK"},
    {0x0420, QLocale::Urdu, QLocale::Pakistan, "URD"},
    {0x0421, QLocale::Indonesian, QLocale::Indonesia, "IND"},
    {0x0422, QLocale::Ukrainian, QLocale::Ukraine, "UKR"},
    {0x0423, QLocale::Belarusian, QLocale::Belarus, "BEL"},
    {0x0424, QLocale::Slovenian, QLocale::Slovenia, "SLV"},
    {0x0425, QLocale::Estonian, QLocale::Estonia, "ETI"},
    {0x0426, QLocale::Latvian, QLocale::Latvia, "LVI"},
    {0x0427, QLocale::Lithuanian, QLocale::Lithuania, "LTH"},
    {0x0429, QLocale::Persian, QLocale::Iran, "FAR"},
    {0x042A, QLocale::Vietnamese, QLocale::Vietnam, "VIT"},
    {0x042B, QLocale::Armenian, QLocale::Armenia, "HYE"},
    {0x042D, QLocale::Basque, QLocale::Spain, "EUQ"},
    {0x0436, QLocale::Afrikaans, QLocale::SouthAfrica, "AFK"},
    {0x0437, QLocale::Georgian, QLocale::Georgia, "KAT"},
    {0x0438, QLocale::Faroese, QLocale::FaroeIslands, "FOS"},
    {0x0439, QLocale::Hindi, QLocale::India, "HIN"},
    {0x043E, QLocale::Malay, QLocale::Malaysia, "MSL"},
    {0x0441, QLocale::Swahili, QLocale::Kenya, "SWK"},
    {0x0456, QLocale::Galician, QLocale::Spain, "GLC"},
    {0x0804, QLocale::Chinese, QLocale::China, "CHS"},
    {0x0807, QLocale::German, QLocale::Switzerland, "DES"},
    {0x0809, QLocale::English, QLocale::UnitedKingdom, "ENG"},
    {0x080A, QLocale::Spanish, QLocale::Mexico, "ESM"},
    {0x080C, QLocale::French, QLocale::Belgium, "FRB"},
    {0x0810, QLocale::Italian, QLocale::Switzerland, "ITS"},
    {0x0813, QLocale::Dutch, QLocale::Belgium, "NLB"},
    {0x0814, QLocale::NorwegianNynorsk, QLocale::Norway, "NON"},
    {0x0816, QLocale::Portuguese, QLocale::Portugal, "PTG"},
    {0x081D, QLocale::Swedish, QLocale::Finland, "SVF"},
    {0x0C04, QLocale::Chinese, QLocale::HongKong, "ZHH"},
    {0x0C07, QLocale::German, QLocale::Austria, "DEA"},
    {0x0C09, QLocale::English, QLocale::Australia, "ENA"},
    {0x0C0A, QLocale::Spanish, QLocale::Spain, "ESN"},
    {0x0C0C, QLocale::French, QLocale::Canada, "FRC"},
    {0x1004, QLocale::Chinese, QLocale::Singapore, "ZHI"},
    {0x1007, QLocale::German, QLocale::Luxembourg, "DEL"},
    {0x1009, QLocale::English, QLocale::Canada, "ENC"},
    {0x100C, QLocale::French, QLocale::Switzerland, "FRS"},
    {0x1407, QLocale::German, QLocale::Liechtenstein, "DEC"},
    {0x1409, QLocale::English, QLocale::NewZealand, "ENZ"},
    {0x140C, QLocale::French, QLocale::Luxembourg, "FRL"},
    {0x1809, QLocale::English, QLocale::Ireland, "ENI"},
    {0x1C09, QLocale::English, QLocale::SouthAfrica, "ENS"},
    {0x2C0A, QLocale::Spanish, QLocale::Argentina, "ESS"},
};

} // namespace

const std::vector<TLangRec>& LocaleList()
{
    // Built at the first call and kept until the program ends, so the reference stays valid. The
    // initialisation of a local static is also guarded against two threads arriving together.
    static const std::vector<TLangRec> locales = [] {
        std::vector<TLangRec> list;
        // Row 0x0807 becomes "German (Switzerland)" with the extension "DES".
        for (const TLocaleRow& row : kLocales)
            list.push_back({QStringToAnsi(QLocale::languageToString(row.Language) + " ("
                                          + QLocale::territoryToString(row.Territory) + ")"),
                            row.Lcid, row.Ext});
        return list;
    }();
    return locales;
}

// The -1 for an unknown identifier may go straight into LocaleExtAt, which answers it with "ENG".
int IndexOfLocale(int32_t lcid)
{
    const auto& list = LocaleList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].FLCID == lcid)
            return static_cast<int>(i);
    return -1;
}

std::string LocaleExtAt(int position)
{
    const auto& list = LocaleList();
    // Negative positions are tested before the cast to size_t, which would turn them into huge
    // indexes.
    return position >= 0 && position < static_cast<int>(list.size()) ? list[static_cast<size_t>(position)].FExt
                                                                      : std::string("ENG");
}

QLocale LocaleOfLanguageExt(const std::string& ext)
{
    for (const TLocaleRow& row : kLocales)
        if (SameText(row.Ext, ext))
            return QLocale(row.Language, row.Territory);
    // An unknown extension gets the same locale as the "ENG" row, in line with the fallback of
    // LocaleExtAt.
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

// Language and territory must both match a row. German in Belgium has none and gives 0, which
// IndexOfLocale does not find either, so that LocaleExtAt ends at "ENG".
int32_t UserDefaultLCID()
{
    const QLocale user = QLocale::system();
    for (const TLocaleRow& row : kLocales)
        if (row.Language == user.language() && row.Territory == user.territory())
            return row.Lcid;
    return 0;
}

TLanguage GetLanguageRecord(int index)
{
    // Index 0, a negative one and one past the end all give the first row, so the caller always
    // gets a valid record.
    return kLanguages[index >= 1 && index < kLanguageCount ? index : 0];
}

// Lists the files that share the base name of fileName, or of the running program when it is
// empty, and end in a known language code. The paths are absolute and sorted by name.
std::vector<TPath> ListTranslationFiles(const TPath& fileName)
{
    TStringList extensions;
    for (const TLanguage& language : kLanguages)
        extensions.Add("." + std::string(language.Code));
    const QFileInfo pattern(PathToQString(fileName.empty() ? TPath(GetProgramFileName()) : fileName));
    const QDir folder = pattern.absoluteDir();
    // Only the last suffix is dropped: "helm.9.fra" has the base name "helm.9".
    const QString baseName = pattern.completeBaseName();
    std::vector<TPath> files;
    for (const QFileInfo& entry : folder.entryInfoList({baseName + ".*"}, QDir::Files | QDir::Hidden, QDir::Name)) {
        const std::string ext = "." + QStringToAnsi(entry.suffix());
        // The name filter lets any suffix through, so this test removes the program's other files,
        // such as settings or libraries. Only the part after the last dot counts, so "helm.a.fra"
        // is judged by "fra".
        if (IndexOfText(&extensions, ext, false) < 0)
            continue;
        files.push_back(QStringToPath(folder.absolutePath() + "/" + entry.fileName()));
    }
    return files;
}

// Rebuilds the list with firstItem, if given, followed by one item for each translation file, and
// selects the one that contains current. Returns false when the list stays empty.
bool FillLanguageCombo(TLanguageCombo& combo, const std::string& firstItem, const TPath& fileName,
                       const std::string& current)
{
    const std::vector<TPath> files = ListTranslationFiles(fileName);
    combo.Items.Clear();
    combo.ItemIndex = -1;
    const std::string wanted = UpperCaseStr(current);
    const auto add = [&](const std::string& item) {
        combo.Items.Add(item);
        // The text may stand anywhere in the item, in the language name or in the file name. Each
        // later match replaces the earlier one, so the last matching item ends up selected.
        if (!wanted.empty() && UpperCaseStr(item).find(wanted) != std::string::npos)
            combo.ItemIndex = combo.Items.Count() - 1;
    };
    // Only the part after the last "/" is shown: "a/b.fra" becomes "b.fra", and a text without "/"
    // is taken whole.
    if (!firstItem.empty())
        add(firstItem.substr(firstItem.rfind('/') == std::string::npos ? 0 : firstItem.rfind('/') + 1));
    for (const TPath& file : files) {
        const QFileInfo info(PathToQString(file));
        // The language name comes first because LanguageExtFromName recognises an item by its
        // beginning.
        add(LanguageNameFromExt(QStringToAnsi(info.suffix())) + " (" + PathToAnsi(QStringToPath(info.fileName())) + ")");
    }
    // Without a match the first item is selected; an empty list keeps -1.
    if (combo.ItemIndex < 0 && !combo.Items.Empty())
        combo.ItemIndex = 0;
    return !combo.Items.Empty();
}

std::string LanguageExtFromName(const std::string& text)
{
    if (text.empty())
        return std::string();
    const std::string upper = UpperCaseStr(text);
    // Comparing the beginning only lets a combo item with its file name in brackets be read back.
    // Where one language name begins another, the row that comes first in the table wins.
    for (const TLanguage& language : kLanguages)
        if (upper.starts_with(UpperCaseStr(language.Name)))
            return std::string(language.Code);
    return std::string();
}

std::string LanguageNameFromExt(const std::string& text)
{
    // Only the last three characters count, so "fra", ".fra" and "helm.fra" all look up "fra". A
    // shorter text is compared whole.
    const std::string code = text.size() > 3 ? text.substr(text.size() - 3) : text;
    if (code.empty())
        return std::string();
    const std::string upper = UpperCaseStr(code);
    for (const TLanguage& language : kLanguages)
        if (UpperCaseStr(language.Code) == upper)
            return std::string(language.Name);
    return std::string();
}

// By prefix, the item must begin with text in the same letter case, and an empty text matches the
// first item; otherwise SameText compares the whole item. A null list counts as one without a
// match.
int IndexOfText(const TStringList* list, const std::string& text, bool byPrefix)
{
    if (!list)
        return -1;
    for (int i = 0; i < list->Count(); ++i)
        if (byPrefix ? (*list)[i].starts_with(text) : SameText((*list)[i], text))
            return i;
    return -1;
}
