#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads one input as a workspace file, as it is and again with every record's CRC made right, so
// that damaged contents reach past the checksums into the document and the views.
void ReadWorkspaceTwice(const std::uint8_t* data, std::size_t size);

// Reads one input as a workspace file as it is; whether a document was opened from it.
bool WorkspaceOpens(const std::uint8_t* data, std::size_t size);

// The bytes with the CRC of every data record after the header recomputed.
std::vector<std::uint8_t> WithRecordChecksumsMadeRight(std::vector<std::uint8_t> bytes);
