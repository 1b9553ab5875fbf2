/*
 * Keeps an INI file in memory as ordered sections of key/value entries and writes the whole text
 * back when something changed. The constructor parses whatever the file holds. Each section and
 * entry is also reached through an index keyed by its case-folded name, which findSection and
 * findEntry use for reads and writes alike. Writes strip line breaks and NULs from values, append
 * missing sections and keys, and set modified_ only on a real change. updateFile, or the
 * destructor as a last try, composes the text with a UTF-8 BOM and passes it to
 * files::writeFileAtomic; typed values go through the format functions, so floats and dates follow
 * formatSettings().
 */
#include "platform/inifile.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/exceptions.h"
#include "platform/files.h"

namespace tov {

namespace {

// The UTF-8 byte order mark, stripped on reading and always written first.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isLineBreakOrNul(char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// What a value may hold in a one-line entry.
std::string clean(std::string_view s)
{
    // Drops CR, LF and NUL rather than replacing them, so a line break inside a value joins its
    // parts and the value can never split into lines.
    std::string out;
    out.reserve(s.size());
    for (const char c : s)
        if (!isLineBreakOrNul(c))
            out.push_back(c);
    return out;
}

// A section or key name as the file keeps it: cleaned like a value and
// without surrounding blanks, since the reader drops those.
std::string cleanName(std::string_view s)
{
    // Cleans before trimming, so blanks that a removed line break had kept from the end are
    // trimmed too.
    return std::string(trimBlanks(clean(s)));
}

// Index key of a section or key name: the cleaned name with ASCII letters
// folded to lower case (other bytes, UTF-8 included, compare exactly).
std::string fold(std::string_view s)
{
    // Names that differ only in ASCII case, or in surrounding blanks and line breaks, fold to one
    // index key and so name the same section or key.
    std::string out = cleanName(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path))
{
    // A file that cannot be read leaves the object empty; updateFile writes it after the first
    // change.
    if (const auto text = files::readFile(path_))
        parse(*text);
}

IniFile::~IniFile()
{
    // Writes only when something changed, so opening a file just to read it leaves it untouched.
    if (!modified_)
        return;
    try {
        updateFile();
    } catch (...) {
        // A destructor cannot report; callers that must know use updateFile().
    }
}

const std::string& IniFile::fileName() const
{
    return path_;
}

void IniFile::parse(const std::string& text)
{
    std::string_view content(text);
    // Only a BOM at the very start is removed.
    if (content.substr(0, kBom.size()) == kBom)
        content.remove_prefix(kBom.size());

    Section* current = nullptr;
    std::string withoutNul;
    // A line ends at LF, CRLF or a lone CR (older Mac tools end lines so).
    // The next CR and the next LF are looked up only once passed, so a file
    // without CR is scanned for one just once.
    constexpr auto npos = std::string_view::npos;
    std::size_t pos = 0;
    std::size_t nextCr = content.find('\r');
    std::size_t nextLf = content.find('\n');
    while (pos < content.size()) {
        if (nextCr != npos && nextCr < pos)
            nextCr = content.find('\r', pos);
        if (nextLf != npos && nextLf < pos)
            nextLf = content.find('\n', pos);
        const std::size_t end = std::min(nextCr, nextLf);
        std::string_view line = content.substr(pos, end == npos ? npos : end - pos);
        if (end == npos)
            pos = content.size();
        else
            pos = end + (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n' ? 2 : 1);
        // NUL bytes are dropped here exactly as the writer drops them, so
        // that what is read is what a rewrite stores.
        if (line.find('\0') != std::string_view::npos) {
            // withoutNul lives outside the loop so that line, a view into it, stays valid for the
            // rest of this pass.
            withoutNul = clean(line);
            line = withoutNul;
        }

        const std::string_view trimmed = trimBlanks(line);
        // Only whole lines starting with ';' or '#' after blanks are comments; those characters
        // later in a line belong to the value.
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
            continue;
        if (trimmed.front() == '[' && trimmed.back() == ']' && trimmed.size() >= 2) {
            // A repeated section header reopens the existing section, so its later keys merge into
            // the first one; the name is trimmed inside the brackets.
            current = &sectionForWrite(std::string(trimBlanks(trimmed.substr(1, trimmed.size() - 2))));
            continue;
        }
        if (!current)
            continue;  // before the first section
        // The key ends at the first '=', so a value may contain more '='. The value keeps its
        // blanks, and compose writes it back unchanged.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string key(trimBlanks(line.substr(0, eq)));
        if (key.empty())
            continue;
        std::string folded = fold(key);
        if (current->index.count(folded))
            continue;  // a repeated key: the first one counts
        current->entries.push_back(Entry{key, std::string(line.substr(eq + 1))});
        current->index.emplace(std::move(folded), std::prev(current->entries.end()));
    }
    modified_ = false;  // reading alone never makes the file worth rewriting
}

std::string IniFile::compose() const
{
    // Per section the estimate counts the name plus '[', ']' and two line breaks, and per entry
    // the key and value plus '=' and a line break, which is exactly what the loop below appends.
    std::size_t size = kBom.size();
    for (const Section& s : sections_) {
        size += s.name.size() + 4;
        for (const Entry& e : s.entries)
            size += e.key.size() + e.value.size() + 2;
    }
    std::string out;
    out.reserve(size);
    out += kBom;
    // Sections and entries come out in insertion order, each section followed by a blank line;
    // empty sections keep their header.
    for (const Section& s : sections_) {
        out += '[';
        out += s.name;
        out += "]\n";
        for (const Entry& e : s.entries) {
            out += e.key;
            out += '=';
            out += e.value;
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

const IniFile::Section* IniFile::findSection(const std::string& section) const
{
    const auto it = sectionIndex_.find(fold(section));
    return it == sectionIndex_.end() ? nullptr : &*it->second;
}

IniFile::Section* IniFile::findSection(const std::string& section)
{
    const auto it = sectionIndex_.find(fold(section));
    return it == sectionIndex_.end() ? nullptr : &*it->second;
}

const IniFile::Entry* IniFile::findEntry(const std::string& section, const std::string& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    const auto it = s->index.find(fold(key));
    return it == s->index.end() ? nullptr : &*it->second;
}

IniFile::Section& IniFile::sectionForWrite(const std::string& section)
{
    std::string folded = fold(section);
    const auto it = sectionIndex_.find(folded);
    if (it != sectionIndex_.end())
        return *it->second;
    // The stored name is cleaned and trimmed while the index key is the folded form. The index
    // holds an iterator into sections_, which must stay valid as later sections are added.
    sections_.push_back(Section{cleanName(section), {}, {}});
    const auto pos = std::prev(sections_.end());
    sectionIndex_.emplace(std::move(folded), pos);
    // Adding a section counts as a change even without entries, since compose writes its header;
    // parse resets the flag afterwards.
    modified_ = true;
    return *pos;
}

std::string IniFile::readString(const std::string& section, const std::string& key, const std::string& def) const
{
    const Entry* e = findEntry(section, key);
    return e ? e->value : def;
}

int IniFile::readInteger(const std::string& section, const std::string& key, int def) const
{
    const Entry* e = findEntry(section, key);
    int v = 0;
    // Uses tryStrToInt, so hex values and surrounding blanks are accepted, and text outside int
    // range or not a number gives def.
    return e && tryStrToInt(e->value, v) ? v : def;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool def) const
{
    const Entry* e = findEntry(section, key);
    long long v = 0;
    // Any integer text, read as 64-bit, is true when nonzero; words such as "true" are not numbers
    // and give def.
    return e && tryStrToInt64(e->value, v) ? v != 0 : def;
}

double IniFile::readFloat(const std::string& section, const std::string& key, double def) const
{
    const Entry* e = findEntry(section, key);
    double v = 0;
    // Reads with the current decimal separator, so a value written under a different separator
    // falls back to def.
    return e && tryStrToFloat(e->value, v) ? v : def;
}

Date IniFile::readDate(const std::string& section, const std::string& key, const Date& def) const
{
    const Entry* e = findEntry(section, key);
    Date v;
    // Parsed with the current short date format, which decides field order and separators.
    return e && tryStrToDate(e->value, v) ? v : def;
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    std::string folded = fold(key);
    std::string cleanValue = clean(value);
    // An existing key keeps its original spelling and place; only a different value counts as a
    // change.
    if (Section* s = findSection(section)) {
        const auto it = s->index.find(folded);
        if (it != s->index.end()) {
            if (it->second->value != cleanValue) {
                it->second->value = std::move(cleanValue);
                modified_ = true;
            }
            return;
        }
    }
    // Otherwise the section is created if needed, and the key, cleaned and trimmed, is appended to
    // it.
    Section& s = sectionForWrite(section);
    s.entries.push_back(Entry{cleanName(key), std::move(cleanValue)});
    s.index.emplace(std::move(folded), std::prev(s.entries.end()));
    modified_ = true;
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int value)
{
    writeString(section, key, intToStr(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value)
{
    // Writes "1" or "0", which readBool reads back as true or false.
    writeString(section, key, value ? "1" : "0");
}

void IniFile::writeFloat(const std::string& section, const std::string& key, double value)
{
    writeString(section, key, floatToStr(value));
}

void IniFile::writeDate(const std::string& section, const std::string& key, const Date& value)
{
    writeString(section, key, dateToStr(value));
}

bool IniFile::sectionExists(const std::string& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const std::string& section, const std::string& key) const
{
    return findEntry(section, key) != nullptr;
}

void IniFile::deleteKey(const std::string& section, const std::string& key)
{
    Section* s = findSection(section);
    if (!s)
        return;
    const auto it = s->index.find(fold(key));
    if (it == s->index.end())
        return;
    // The entry is erased through the index's iterator first, because erasing the index entry
    // would destroy that iterator.
    s->entries.erase(it->second);
    s->index.erase(it);
    modified_ = true;
}

void IniFile::eraseSection(const std::string& section)
{
    const auto it = sectionIndex_.find(fold(section));
    if (it == sectionIndex_.end())
        return;
    // Erasing the section also removes its entries and their index, which live inside it.
    sections_.erase(it->second);
    sectionIndex_.erase(it);
    modified_ = true;
}

std::vector<std::string> IniFile::readSection(const std::string& section) const
{
    // Keys come back in file order and spelled as stored, not folded; an unknown section gives an
    // empty list.
    std::vector<std::string> keys;
    if (const Section* s = findSection(section)) {
        keys.reserve(s->entries.size());
        for (const Entry& e : s->entries)
            keys.push_back(e.key);
    }
    return keys;
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

bool IniFile::modified() const
{
    return modified_;
}

void IniFile::updateFile()
{
    if (!modified_)
        return;
    // On failure modified_ stays true, so a later call or the destructor tries again.
    if (!files::writeFileAtomic(path_, compose()))
        throw EFileError("Cannot create file " + path_);
    modified_ = false;
}

}  // namespace tov
