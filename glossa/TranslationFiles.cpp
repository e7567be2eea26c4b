/*
 * Reads, writes, merges and converts translation files, which hold "#" header lines followed by
 * pairs of a key line and a translation line. A file is plain text or a zlib stream whose content
 * begins with its own length. Loading unpacks the text, resolves version control conflict blocks,
 * moves the header into the info structure and returns the pairs. Unrecognised "#" lines stay in
 * comments_ until the next load, and a save writes them back. A failed load marks the info, and a
 * save with that info is refused, so that an unreadable file is not overwritten.
 */
#include "glossa/TranslationFiles.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/SHA1.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <charconv>
#include <cstdio>
#include <algorithm>
#include <zlib.h>

namespace {

// "#FONTCHARSET=" is known as a header line, but ParseHeaderLines has no field for it and keeps it
// among the comments.
constexpr std::array<std::string_view, 8> kHeaderKeys{"#TRANSLATORS=", "#NOTE=",      "#CREATED=",
                                                      "#UPDATED=",     "#MSGCOUNT=",  "#UPDATEDBY=",
                                                      "#FILEVERSION=", "#FONTCHARSET="};
// The 8-digit length field limits the content of a compressed file.
constexpr size_t kMaxCompressedContent = 99999999;
constexpr size_t kLengthLineSize = 10; // 8 digits, CR LF

void reportError(const std::string& text)
{
    DebugWriteLog("glossa", text + "\r\n", 0);
}

std::optional<std::string> readFile(const TPath& fileName)
{
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    // readAll returns whatever it got before a failure, so the error state has to be asked for, or
    // a partial file would pass as a whole one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data.toStdString();
}

// The bytes of a file to convert; nothing when it is missing or cannot be read.
std::optional<std::string> readSource(const TPath& fileName)
{
    // A missing file is not logged, while one that exists but cannot be read is.
    if (!QFileInfo::exists(PathToQString(fileName)))
        return std::nullopt;
    auto data = readFile(fileName);
    if (!data)
        reportError("Cannot read " + PathToAnsi(fileName));
    return data;
}

// Replaces the file in one step, so that a failed write leaves the old one whole.
bool writeFile(const TPath& fileName, const std::string& bytes)
{
    QSaveFile file(PathToQString(fileName));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())
        || !file.commit()) {
        reportError("Cannot write " + PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString()));
        return false;
    }
    return true;
}

bool isZlibStream(const std::string& data)
{
    if (data.size() < 2)
        return false;
    const unsigned cmf = static_cast<unsigned char>(data[0]), flg = static_cast<unsigned char>(data[1]);
    // A zlib header names method 8 and a window code of at most 7, and its two bytes read as one
    // number are a multiple of 31. The bytes 78 DA give 30938, which is 31 times 998. A plain file
    // beginning with "#" (hex 23) fails on the method.
    return (cmf & 0x0F) == Z_DEFLATED && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0;
}

// The inflated stream, at most the largest content a compressed file holds:
// a small file that inflates beyond it is refused as soon as it passes it.
std::optional<std::string> inflateAll(const std::string& data, std::string& error)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        error = "zlib cannot start";
        return std::nullopt;
    }
    // zlib's input pointer is not const, but inflate does not write through it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        // Returns Z_OK as long as it makes progress, so each round adds at most 65536 bytes and
        // the size test below acts no later than one chunk past the limit.
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - zs.avail_out);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0)
            break;
        if (out.size() > kMaxCompressedContent) {
            inflateEnd(&zs);
            error = "the content is larger than a compressed file holds (" + std::to_string(kMaxCompressedContent)
                + " bytes)";
            return std::nullopt;
        }
    }
    inflateEnd(&zs);
    // Z_STREAM_END alone proves that the whole stream was there and its checksum matched. Data
    // already unpacked from a damaged stream is thrown away.
    if (rc != Z_STREAM_END) {
        error = rc == Z_BUF_ERROR ? "the compressed stream is truncated" : "the compressed data is damaged";
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> deflateBest(const std::string& content)
{
    // Goes into compress2 as the room available and comes back as the bytes written, hence the
    // resize afterwards. compressBound gives enough room even for content that does not shrink.
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
                  static_cast<uLong>(content.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return std::nullopt;
    out.resize(size);
    return out;
}

// Pads with zeros to 8 digits, so 15 becomes "00000015". A longer number would not be cut,
// therefore compressedForm checks the limit beforehand.
std::string lengthDigits(size_t length)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08zu", length);
    return digits;
}

// The text after the length line of a compressed file, or nothing with the reason in error.
std::optional<std::string> compressedText(const std::string& data, std::string& error, size_t& length)
{
    const auto content = inflateAll(data, error);
    if (!content)
        return std::nullopt;
    const char* begin = content->data();
    const auto [end, ec] = std::from_chars(begin, begin + std::min<size_t>(8, content->size()), length);
    // All 8 characters must be digits, and the length counts its own line, so it is at least 10.
    // In "00000015", CR LF, "abc", CR LF the length 15 leaves 5 bytes of text.
    if (ec != std::errc() || end != begin + 8 || length < kLengthLineSize) {
        error = "the length line is not a number";
        return std::nullopt;
    }
    if (content->size() < length) {
        error = "the content is shorter than its length line says";
        return std::nullopt;
    }
    // Bytes beyond the stated length are ignored.
    return content->substr(kLengthLineSize, length - kLengthLineSize);
}

// The compressed form of a text: the length line, then the text, through zlib at its best level.
std::optional<std::string> compressedForm(const std::string& text, const TPath& fileName)
{
    // The length line counts towards the limit, so the longest text is 99999989 bytes.
    if (text.size() + kLengthLineSize > kMaxCompressedContent) {
        reportError("Cannot compress " + PathToAnsi(fileName) + ": the text is larger than a compressed file holds");
        return std::nullopt;
    }
    auto bytes = deflateBest(lengthDigits(text.size() + kLengthLineSize) + "\r\n" + text);
    if (!bytes)
        reportError("Cannot compress " + PathToAnsi(fileName));
    return bytes;
}

// In the C locale whatever the user's, as every program reads it.
std::string floatText(double value)
{
    char text[64];
    // Writes up to 15 significant digits and a decimal point, so 45000.5 stays "45000.5".
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return std::string(text, written.ptr);
}

// A number of a header line; 0 when it is not one. A decimal comma is read as a point.
double readFloat(std::string_view value)
{
    std::string text = Trim(value);
    for (char& c : text)
        if (c == ',')
            c = '.';
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number: "45000,5" gives 45000.5, while "12x" and an empty value
    // give 0.
    return ec == std::errc() && end == text.data() + text.size() ? number : 0;
}

int32_t readInteger(std::string_view value)
{
    int32_t number = 0;
    return TryStrToInt(Trim(value), number) ? number : 0;
}

// Takes the revision from the end marker of a conflict block: ">>>>>>> .r12" gives "12". A line
// that does not end in a digit gives an empty text, and the block is then not resolved.
std::string trailingDigits(const std::string& line)
{
    size_t start = line.size();
    while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9')
        --start;
    return line.substr(start);
}

void RecordConflictFileName(TTranslationFileInfo& info, const TPath& fileName)
{
    if (!SameText(info.ConflictFile.Value(), fileName.Bytes()))
        info.ConflictFile.Assign(fileName.Bytes());
}

} // namespace

bool IsHeaderLine(std::string_view line)
{
    for (std::string_view key : kHeaderKeys)
        if (line.starts_with(key))
            return true;
    return false;
}

std::optional<std::string> TTranslationFiles::LoadTranslationsFromFile(const TPath& fileName,
                                                                       TTranslationFileInfo& info)
{
    // Done before anything can fail, so that neither old info nor the comments of a former file
    // survive. A missing file returns nothing without tfLoadFailed, so a save with this info can
    // create it.
    ResetTranslationFileInfo(info);
    comments_.Clear();
    if (!QFileInfo::exists(PathToQString(fileName)))
        return std::nullopt;
    const auto data = readFile(fileName);
    if (!data) {
        info.Flags |= tfLoadFailed;
        reportError("Cannot read " + PathToAnsi(fileName));
        return std::nullopt;
    }
    TStringList lines;
    if (isZlibStream(*data)) {
        info.Compression = tcCompressed;
        std::string error;
        size_t length = 0;
        const auto text = compressedText(*data, error, length);
        if (!text) {
            info.Flags |= tfLoadFailed;
            reportError("Translation file " + PathToAnsi(fileName) + " is damaged: " + error);
            return std::nullopt;
        }
        lines.SetTextStr(*text);
        // compressedText has already cut off the length line, so this drops further copies of it
        // at the start of the text.
        const std::string digits = lengthDigits(length);
        while (!lines.Empty() && lines[0] == digits)
            lines.Delete(0);
    } else {
        info.Compression = tcPlain;
        lines.SetTextStr(*data);
    }
    // Must come before the header is parsed: a conflict marker does not begin with "#" and would
    // end the header too early.
    if (!lines.Empty())
        ResolveConflictMarkers(fileName, lines, info);
    ParseHeaderLines(lines, info);
    // The hash is that of the file on disk, not of the lines after conflicts were resolved.
    info.FileHash.Assign(SHA1FileHex(fileName));
    // A file with a header but no pairs fills the info and still returns nothing.
    if (lines.Empty())
        return std::nullopt;
    return lines.Text();
}

// Handles blocks of five lines: start marker, local line, separator, other line, end marker.
// "Key", "<<<<<<<", "mine", "=======", "theirs", ">>>>>>> .r12" becomes "Key", "mine", and the
// pair "Key", "theirs" goes to a separate file with the suffix ".12". The info then carries that
// file's name and tfConflictsFound.
void TTranslationFiles::ResolveConflictMarkers(const TPath& fileName, TStringList& lines,
                                               TTranslationFileInfo& info)
{
    // Copied before the conflict flag is set and before the header is parsed: the separate file
    // takes over the compression but none of the header values, and gets its own note.
    TTranslationFileInfo infoCopy = info;
    TStringList conflicts;
    std::string revision;
    // A block may be cut off by the end of the file, so a line past the end reads as empty.
    const auto at = [&](int i) { return i < lines.Count() ? lines[i] : std::string(); };
    int k = 0;
    while (k < lines.Count()) {
        if (!lines[k].starts_with("<<<<<<<")) {
            ++k;
            continue;
        }
        info.Flags |= tfConflictsFound;
        const std::string key = k > 0 ? lines[k - 1] : std::string();
        const std::string local = at(k + 1), other = at(k + 3);
        // The first revision found serves the whole file, as all conflicts go into one separate
        // file.
        if (revision.empty())
            revision = trailingDigits(at(k + 4));
        // A block of header lines needs no key. Any other block has a pair's
        // key before it, never a header or comment line ("#..."): a save
        // writes those in front of the pairs, so that such a key would come
        // only with the second reading.
        const bool keyed = (IsHeaderLine(local) && IsHeaderLine(other)) || (!key.empty() && !key.starts_with('#'));
        if (!keyed || local == other || revision.empty()) {
            // Left in place: the scan goes on after its first line.
            ++k;
            continue;
        }
        // For two header lines the local one simply wins, and the other is not recorded.
        if (!(IsHeaderLine(local) && IsHeaderLine(other))) {
            if (conflicts.Empty())
                infoCopy.Note.Assign("Translations (revision " + revision + ") from this file conflict with yours!");
            conflicts.Add(key);
            conflicts.Add(other);
        }
        // The key keeps the local translation.
        for (int i : {k + 4, k + 3, k + 2, k})
            if (i < lines.Count())
                lines.Delete(i);
        // A marker left in place within the four lines before may now have
        // a block after it: it is looked at again, so that the lines left
        // hold no block a second reading would take.
        k = std::max(0, k - 4);
    }
    // Blocks of header lines alone produce no separate file.
    if (conflicts.Empty())
        return;
    const TPath conflictFile = fileName.WithSuffix("." + revision);
    // The name is recorded only after the file has been written and found on disk. comments_ is
    // still empty at this point, so no comment lines get into it.
    if (SaveTranslationsToFile(conflictFile, infoCopy, conflicts.Text()) && QFileInfo::exists(PathToQString(conflictFile)))
        RecordConflictFileName(info, conflictFile);
}

void TTranslationFiles::ParseHeaderLines(TStringList& lines, TTranslationFileInfo& info)
{
    while (!lines.Empty() && lines[0].starts_with('#')) {
        // A copy, because the line is deleted from the list next and value() returns a view into
        // it.
        const std::string line = lines[0];
        lines.Delete(0);
        const auto value = [&](std::string_view key) { return std::string_view(line).substr(key.size()); };
        if (line.starts_with("#TRANSLATORS="))
            info.Translators.Assign(value("#TRANSLATORS="));
        else if (line.starts_with("#NOTE="))
            info.Note.Assign(value("#NOTE="));
        else if (line.starts_with("#UPDATEDBY="))
            info.UpdatedBy.Assign(value("#UPDATEDBY="));
        else if (line.starts_with("#CREATED="))
            info.Created = readFloat(value("#CREATED="));
        else if (line.starts_with("#UPDATED="))
            info.Updated = readFloat(value("#UPDATED="));
        else if (line.starts_with("#MSGCOUNT="))
            info.MsgCount = readInteger(value("#MSGCOUNT="));
        else if (line.starts_with("#FILEVERSION="))
            info.FileVersion = readInteger(value("#FILEVERSION="));
        else
            comments_.Add(Trim(line));
    }
}

bool TTranslationFiles::SaveTranslationsToFile(const TPath& fileName, const TTranslationFileInfo& info,
                                               const std::optional<std::string>& pairText)
{
    // After a failed load the pairs do not reflect the file's content, and writing them would
    // replace it.
    if (!pairText || (info.Flags & tfLoadFailed))
        return false;
    // The message count is written as the caller gave it, without counting the pairs. The version
    // is this library's own and not the one read from the file.
    TStringList lines{
        "#TRANSLATORS=" + Trim(info.Translators.Value()),
        "#NOTE=" + Trim(info.Note.Value()),
        "#CREATED=" + floatText(info.Created),
        "#UPDATED=" + floatText(info.Updated),
        "#MSGCOUNT=" + std::to_string(info.MsgCount),
        "#UPDATEDBY=" + Trim(info.UpdatedBy.Value()),
        "#FILEVERSION=" + std::to_string(kGlossaVersionID),
    };
    lines.AddStrings(comments_);
    TStringList pairs;
    pairs.SetTextStr(*pairText);
    lines.AddStrings(pairs);
    const std::string text = lines.Text();
    // The info remembers the form found by the load, so a compressed file is written back
    // compressed.
    if (info.Compression != tcCompressed)
        return writeFile(fileName, text);
    const auto bytes = compressedForm(text, fileName);
    return bytes && writeFile(fileName, *bytes);
}

// Joins the caller's pairs with those of the file, and the file's translation wins for a key both
// have. "A", "1", "B", "2" merged with "B", "3", "C", "4" gives "A", "1", "B", "3", "C", "4". The
// load inside also replaces comments_ with this file's comment lines.
std::optional<std::string> TTranslationFiles::MergeTranslationsFromFile(const TPath& fileName,
                                                                        const std::string& pairText)
{
    TTranslationFileInfo info;
    const auto loaded = LoadTranslationsFromFile(fileName, info);
    // Any flag stops the merge, so a file with conflict blocks is not merged even though its pairs
    // were loaded.
    if (!loaded || info.Flags != 0)
        return std::nullopt;
    TStringList theirs, ours;
    theirs.SetTextStr(*loaded);
    ours.SetTextStr(pairText);
    // Keys stand on the even lines, hence the steps of two. A last key without a translation gets
    // an empty one, so that the pairs stay aligned.
    for (int i = 0; i < theirs.Count(); i += 2) {
        if (ours.IndexOf(theirs[i]) < 0) {
            ours.Add(theirs[i]);
            ours.Add(i + 1 < theirs.Count() ? theirs[i + 1] : std::string());
        }
    }
    // This second pass overwrites the translations of shared keys; for the pairs just added it
    // changes nothing.
    for (int i = 0; i + 1 < ours.Count(); i += 2) {
        const int j = theirs.IndexOf(ours[i]);
        if (j >= 0 && j + 1 < theirs.Count())
            ours[i + 1] = theirs[j + 1];
    }
    return ours.Text();
}

bool TTranslationFiles::CompressTranslationFile(const TPath& source, const TPath& dest)
{
    const auto data = readSource(source);
    if (!data)
        return false;
    TStringList lines;
    lines.SetTextStr(*data);
    // The destination is passed only to be named in an error message.
    const auto bytes = compressedForm(lines.Text(), dest);
    return bytes && writeFile(dest, *bytes);
}

bool TTranslationFiles::DeCompressTranslationFile(const TPath& dest, const TPath& source)
{
    const auto data = readSource(source);
    if (!data)
        return false;
    // This text is reported when the source is no zlib stream. Otherwise compressedText replaces
    // it with the reason for its own failure.
    std::string error = "it is not a compressed translation file";
    size_t length = 0;
    const auto text = isZlibStream(*data) ? compressedText(*data, error, length) : std::nullopt;
    if (!text) {
        reportError("Cannot decompress " + PathToAnsi(source) + ": " + error);
        return false;
    }
    // The text is written as it was stored, with its header lines and any conflict markers,
    // because nothing is parsed here.
    return writeFile(dest, *text);
}
