#pragma once

#include <string>
#include <vector>

// The user profile as an INI file of our own: sections and entries are found without regard to
// ASCII case (the case of the first write is kept), values are exact byte strings. Every change
// rewrites the file through a ReplacingFile, so a crash leaves the old or the new file, never a
// torn one nor a temporary file.
class ProfileStore {
public:
    explicit ProfileStore(std::string path);

    const std::string& Path() const { return path_; }

    bool Get(const std::string& section, const std::string& entry, std::string& value);
    bool Set(const std::string& section, const std::string& entry, const std::string& value);
    // Removes the entry; true when the file is as asked afterwards.
    bool Remove(const std::string& section, const std::string& entry);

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
    bool Save() const;
    Section* FindSection(const std::string& name);

    std::string path_;
    bool loaded_ = false;
    std::vector<Section> sections_;
};
