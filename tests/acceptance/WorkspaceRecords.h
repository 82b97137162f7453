#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The checked records of a data workspace file, read back apart from the program's reader: the
// tests take their expected values from them and change a record's payload in place. Records are
// counted from the frame placement; in a composed workspace 1 is the scan settings, 2 and 3 the
// axis profiles, 4 onwards the azimuth scans of the 3D set.
class WorkspaceRecords {
public:
    static constexpr std::size_t kScanSettings = 1;
    static constexpr std::size_t kFirstAxisProfile = 2;
    static constexpr std::size_t kFirstAzimuthScan = 4;

    explicit WorkspaceRecords(const std::string& path);

    std::size_t Count() const { return records_.size(); }
    std::vector<char> Payload(std::size_t index) const;
    // A payload of little-endian floats.
    std::vector<float> Floats(std::size_t index) const;
    // A payload of the same length in place of record `index`, its check sum made anew.
    void Replace(std::size_t index, const std::vector<char>& payload);
    void ReplaceFloats(std::size_t index, const std::vector<float>& values);
    // A record of little-endian floats after the last, closing the last window's records.
    void AppendFloats(const std::vector<float>& values);
    // One little-endian field of a record's payload, `width` bytes at `at`.
    void PutField(std::size_t index, std::size_t at, std::uint32_t value, std::size_t width);
    void PutFloatField(std::size_t index, std::size_t at, float value);
    bool Save(const std::string& path) const;

private:
    struct Place {
        std::size_t header;
        std::size_t length;
    };

    std::vector<char> file_;
    std::vector<Place> records_;
};
