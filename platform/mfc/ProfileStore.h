#pragma once

#include <string>
#include <vector>

// The user profile as an INI file of our own: sections and entries are found without regard to
// ASCII case (the case of the first write is kept), values are exact byte strings. A change
// rewrites the file through a ReplacingFile, so a crash leaves the old or the new file, never a
// torn one nor a temporary file; changes made while a change set is open are written together
// when the outermost set ends.
class ProfileStore {
public:
    explicit ProfileStore(std::string path);

    const std::string& Path() const { return path_; }

    bool Get(const std::string& section, const std::string& entry, std::string& value);
    bool Set(const std::string& section, const std::string& entry, const std::string& value);
    // Removes the entry; true when the file is as asked afterwards.
    bool Remove(const std::string& section, const std::string& entry);

    // Sets nest; the end of the outermost writes what changed since its beginning, and answers
    // whether the file is as asked.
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
    // Writes the change now, or at the end of the open change set.
    bool Changed();
    bool Save() const;
    Section* FindSection(const std::string& name);

    std::string path_;
    bool loaded_ = false;
    int changeSets_ = 0;
    bool pending_ = false;
    std::vector<Section> sections_;
};
