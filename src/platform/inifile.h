#pragma once
// INI files kept in memory. One object serves one operation: the constructor
// reads the whole file, reads are answered from memory, writes change memory,
// and updateFile() (or the destructor) writes the whole file back in one
// piece, only when something changed. Two objects open on the same file do
// not see each other's writes; the one written last wins.
//
// File layout: "[section]" lines followed by "key=value" lines, values
// unquoted. Section and key names are matched without regard to ASCII letter
// case; the spelling met first is kept, and so is the order of sections and
// keys. Reading accepts LF, CRLF and lone CR line ends, mixed in one file,
// and an optional UTF-8 byte-order mark, drops NUL bytes, ignores blank
// lines, lines starting with ';' or '#', lines without '=' and lines before
// the first section. A section name is the text between the brackets without
// surrounding blanks; the key is the text before the first '=' without
// surrounding blanks; the value is everything after it, blanks included. A
// repeated section continues the earlier one; of a repeated key the first
// value counts. Written names and values are cleaned by the same rules (no
// CR, LF or NUL; names without surrounding blanks), so reading a file,
// writing it and reading it again gives the same sections, keys and values.
//
// Written files are UTF-8 with a byte-order mark and LF line ends: each
// section line, its "key=value" lines and one empty line. Comments and
// ignored lines of the file read are not written back.
//
// Value conventions: booleans "1"/"0" (any whole number other than 0 reads as
// true), whole numbers in decimal, fractional numbers in the general form with
// the locale's decimal separator, dates in the locale's short date format.
// A missing file, key or section, or a value that does not convert, gives the
// caller's default.
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/format.h"

namespace tov {

class IniFile {
public:
    // Reads `path`; a missing or unreadable file gives an empty object, and so
    // does a symbolic link: the program never reads through one (a write then
    // replaces the link itself).
    explicit IniFile(std::string path);
    // Writes back pending changes like updateFile() but swallows a failure.
    // Code that must tell the user a save failed calls updateFile() itself.
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::string& fileName() const;

    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    int readInteger(const std::string& section, const std::string& key, int def) const;
    bool readBool(const std::string& section, const std::string& key, bool def) const;
    double readFloat(const std::string& section, const std::string& key, double def) const;
    Date readDate(const std::string& section, const std::string& key, const Date& def) const;

    // A value cannot hold a line break: CR, LF and NUL are removed from it
    // (and from section and key names, which also lose surrounding blanks).
    // Writing the value a key already holds
    // changes nothing and leaves the object unmodified.
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, int value);
    void writeBool(const std::string& section, const std::string& key, bool value);
    void writeFloat(const std::string& section, const std::string& key, double value);
    void writeDate(const std::string& section, const std::string& key, const Date& value);

    bool sectionExists(const std::string& section) const;
    bool valueExists(const std::string& section, const std::string& key) const;
    // Removing the last key leaves the section in place (empty).
    void deleteKey(const std::string& section, const std::string& key);
    void eraseSection(const std::string& section);
    // Key names of the section in file order; empty for a missing section.
    std::vector<std::string> readSection(const std::string& section) const;
    std::vector<std::string> sections() const;

    bool modified() const;
    // Writes the file when modified (atomically: a failed write leaves the
    // earlier file as it was). Throws EFileError("Cannot create file <path>")
    // on failure; the object then stays modified.
    void updateFile();
    // The file's text as updateFile() would write it.
    std::string text() const { return compose(); }
    // Forgets the pending changes: nothing is written (an object used only
    // to compose a file's text in memory).
    void discardChanges() { modified_ = false; }

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::list<Entry> entries;
        std::unordered_map<std::string, std::list<Entry>::iterator> index;  // by folded key
    };

    const Section* findSection(const std::string& section) const;
    Section* findSection(const std::string& section);
    const Entry* findEntry(const std::string& section, const std::string& key) const;
    Section& sectionForWrite(const std::string& section);
    void parse(const std::string& text);
    std::string compose() const;

    std::string path_;
    std::list<Section> sections_;
    std::unordered_map<std::string, std::list<Section>::iterator> sectionIndex_;  // by folded name
    bool modified_ = false;
};

}  // namespace tov
