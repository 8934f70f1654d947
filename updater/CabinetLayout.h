#pragma once
// Where the cabinet format keeps the fields the updater reads: byte offsets
// from the start of each structure (all numbers little-endian), the header's
// flags and the entry attribute that marks the file to start.
#include <cstddef>
#include <cstdint>

namespace vantrel::cabinet {

// The header at the file's start: this fixed part, then (with
// kReservePresent) the reserve sizes and the header's own reserve.
namespace header {
constexpr size_t kSignature = 0;     // "MSCF"
constexpr size_t kCabinetSize = 8;   // u32: the whole cabinet's size in bytes
constexpr size_t kFirstEntry = 16;   // u32: where the first file entry starts
constexpr size_t kFolderCount = 26;  // u16
constexpr size_t kEntryCount = 28;   // u16
constexpr size_t kFlags = 30;        // u16: kPreviousCabinet, kNextCabinet, kReservePresent
constexpr size_t kLength = 36;       // the fixed part (set and cabinet numbers end it)
}  // namespace header

// With kReservePresent, right after the header's fixed part.
namespace reserve {
constexpr size_t kHeaderBytes = 0;  // u16: the header's own reserve, which follows these sizes
constexpr size_t kFolderBytes = 2;  // u8: reserve bytes at the end of every folder record
constexpr size_t kBlockBytes = 3;   // u8: reserve bytes between a data block's header and its data
constexpr size_t kLength = 4;
}  // namespace reserve

// One folder record, after the header; its compression type (u16 at 6) is
// the extraction's business.
namespace folder {
constexpr size_t kFirstBlock = 0;  // u32: where the folder's first data block starts
constexpr size_t kBlockCount = 4;  // u16
constexpr size_t kLength = 8;      // then the folder reserve
}  // namespace folder

// One data block: this header, the block reserve, then the packed data.
namespace block {
constexpr size_t kChecksum = 0;       // u32: 0 when the block carries none
constexpr size_t kPackedBytes = 4;    // u16: bytes of data in the file
constexpr size_t kUnpackedBytes = 6;  // u16: bytes the data unpacks to
constexpr size_t kLength = 8;
}  // namespace block

// One file entry: this record, then its name up to a NUL.
namespace entry {
constexpr size_t kSize = 0;         // u32: the file's unpacked size
constexpr size_t kOffset = 4;       // u32: where it starts in its folder's unpacked data
constexpr size_t kFolder = 8;       // u16: its folder's index, or kContinuedEntry and above
constexpr size_t kAttributes = 14;  // u16: file attributes and kRunAfterExtraction (date and time before it)
constexpr size_t kName = 16;
}  // namespace entry

// Header flags.
constexpr uint16_t kPreviousCabinet = 0x0001, kNextCabinet = 0x0002, kReservePresent = 0x0004;
// Folder indexes from here up mark an entry shared with another cabinet.
constexpr uint16_t kContinuedEntry = 0xFFFD;
// The entry attribute of the file to start once the package is unpacked.
constexpr uint16_t kRunAfterExtraction = 0x40;

}  // namespace vantrel::cabinet
