#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The user profile as an INI file of our own: sections and entries are found without regard to
// ASCII case (the case of the first write is kept), values are exact byte strings. A change
// rewrites the file through a ReplacingFile, so a crash leaves the old or the new file, never a
// torn one nor a temporary file; changes made while a change set is open are written together
// when the outermost set ends.
//
// Only a regular file of at most kMaxFileBytes is read, without blocking on whatever else is
// there. Anything else leaves the store on the defaults and refuses every write, so a file it
// could not read is never replaced. The first trouble, unreadable or unsaved, is reported once.
class ProfileStore {
public:
    // Far above what the program's entries (a few recent paths, window places, bar states) need.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // Given the message for the user.
    using TroubleReport = std::function<void(const std::string& message)>;

    explicit ProfileStore(std::string path, TroubleReport report = {});

    const std::string& Path() const { return path_; }

    bool Get(const std::string& section, const std::string& entry, std::string& value);
    bool Set(const std::string& section, const std::string& entry, const std::string& value);
    // Removes the entry; true when the file is as asked afterwards.
    bool Remove(const std::string& section, const std::string& entry);

    // Sets nest; the end of the outermost writes what changed since its beginning, and answers
    // whether the file is as asked. A write inside a set answers false when the file is known
    // not to take it.
    void BeginChangeSet();
    bool EndChangeSet();

private:
    struct Entry {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    void LoadOnce();
    void Parse(const std::string& text);
    // Writes the change now, or at the end of the open change set.
    bool Changed();
    bool Save();
    bool Writable() const { return !unreadable_ && !saveFailed_; }
    void ReportOnce(const std::string& message);
    Section* FindSection(const std::string& name);

    std::string path_;
    TroubleReport report_;
    bool loaded_ = false;
    bool unreadable_ = false;
    bool saveFailed_ = false;
    bool reported_ = false;
    int changeSets_ = 0;
    bool pending_ = false;
    std::vector<Section> sections_;
};
