/*
 * Serves ini reads from an in-memory CProfileImage that Fresh rebuilds whenever the file's write
 * time or size no longer matches the stamp of the last read. Each public call holds m_lock
 * throughout, so the image and the stamp change together. When no image can be built (the file is
 * unreadable, over 16 MiB, or has NULs or a leading mark), reads go to the platform's profile
 * functions. Writes always reach the file through the platform first; the image then takes the
 * same change with a fresh stamp, or is dropped for the next read to rebuild.
 */
#include "ProfileFile.h"

#include <cstring>
#include <vector>

#include "UniqueHandle.h"
#include "WideText.h"

// The platform reads an ini file without a mark as ANSI text: ToWide and
// ToAnsi convert with the ANSI code page.

namespace {

// The whole file; nothing when it cannot be read.
std::optional<std::string> ReadAll(const std::string& path) {
    UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    // Files over 1 << 24 bytes (16,777,216) are not held in memory; Fresh then sends reads to the
    // platform.
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > (1 << 24)) return std::nullopt;
    std::string bytes((size_t)size.QuadPart, '\0');
    DWORD got = 0;
    if (!bytes.empty() && (!::ReadFile(file.get(), bytes.data(), (DWORD)bytes.size(), &got, nullptr) || got != bytes.size()))
        return std::nullopt;
    return bytes;
}

// Marks and NULs make the platform guess at another encoding.
bool PlainText(const std::string& bytes) {
    if (bytes.find('\0') != std::string::npos) return false;
    const auto starts = [&](const char* mark) { return bytes.rfind(mark, 0) == 0; };
    return !starts("\xEF\xBB\xBF") && !starts("\xFF\xFE") && !starts("\xFE\xFF");
}

bool HasLineBreak(const char* text) { return text && (std::strchr(text, '\r') || std::strchr(text, '\n')); }

}  // namespace

CProfileFile::Stamp CProfileFile::StampOf(const std::string& path) {
    Stamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A missing file gives exists false with zeroed fields, so two missing-file stamps compare
    // equal.
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return stamp;
    stamp.exists = true;
    stamp.written = data.ftLastWriteTime;
    stamp.sizeLow = data.nFileSizeLow;
    stamp.sizeHigh = data.nFileSizeHigh;
    return stamp;
}

bool CProfileFile::SameStamp(const Stamp& a, const Stamp& b) {
    return a.exists == b.exists && ::CompareFileTime(&a.written, &b.written) == 0 && a.sizeLow == b.sizeLow &&
           a.sizeHigh == b.sizeHigh;
}

bool CProfileFile::Fresh() {
    // Asking for the file's time and size takes no round trip under Wine.
    const Stamp now = StampOf(m_path);
    if (m_image && SameStamp(now, m_stamp)) return true;
    // The image is dropped before reading so a failed read leaves none, and the next call tries
    // again.
    m_image.reset();
    m_stamp = now;
    if (!now.exists) {
        // A missing file reads as an empty image, so every read gives its default without the
        // platform.
        m_image.emplace();
        return true;
    }
    std::optional<std::string> bytes = ReadAll(m_path);
    if (!bytes || !PlainText(*bytes)) return false;
    m_image.emplace(ToWide(*bytes));
    return true;
}

std::string CProfileFile::ReadString(const char* section, const char* key, const char* defaultText) {
    SlimLock hold(m_lock);
    if (!Fresh()) {
        std::vector<char> buffer(1024);
        for (;;) {
            DWORD got = ::GetPrivateProfileStringA(section, key, defaultText, buffer.data(), (DWORD)buffer.size(),
                                                   m_path.c_str());
            // A value that fills the buffer to within two bytes doubles it, from 1024 to 2048 and
            // so on up to 1,048,576 bytes, where whatever came back is returned.
            if (got < buffer.size() - 2 || buffer.size() >= (1u << 20)) return std::string(buffer.data(), got);
            buffer.resize(buffer.size() * 2);
        }
    }
    std::optional<std::wstring> value = m_image->Value(ToWide(section ? section : ""), ToWide(key ? key : ""));
    if (value) return ToAnsi(*value);
    // The default is trimmed and unquoted before it comes back; the tests compare this against the
    // platform's answer.
    return ToAnsi(CProfileImage::Unquoted(CProfileImage::TrimDefault(ToWide(defaultText ? defaultText : ""))));
}

std::optional<std::string> CProfileFile::ReadSection(const char* section) {
    SlimLock hold(m_lock);
    if (!Fresh()) {
        // The platform answers size - 2 when the lines did not fit.
        std::vector<char> buffer(4096);
        for (;;) {
            DWORD got = ::GetPrivateProfileSectionA(section, buffer.data(), (DWORD)buffer.size(), m_path.c_str());
            if (got < buffer.size() - 2 || buffer.size() >= (1u << 24))
                return got ? std::optional(std::string(buffer.data(), got)) : std::nullopt;
            buffer.resize(buffer.size() * 2);
        }
    }
    std::optional<std::wstring> lines = m_image->SectionLines(ToWide(section ? section : ""));
    if (!lines || lines->empty()) return std::nullopt;
    return ToAnsi(*lines);
}

Status CProfileFile::WriteString(const char* section, const char* key, const char* text) {
    SlimLock hold(m_lock);
    if (!::WritePrivateProfileStringA(section, key, text, m_path.c_str())) {
        const Failure failure = LastFailure(m_path);
        // After a failed write the image is dropped, so the next read takes the file as it is.
        m_image.reset();
        return failure;
    }
    // Removals and line breaks are read back from the file.
    if (!section || !key || !text || HasLineBreak(key) || HasLineBreak(text) || !m_image) {
        m_image.reset();
        return Status::Done();
    }
    m_image->Set(ToWide(section), ToWide(key), ToWide(text));
    // Restamping after the mirrored change keeps this write from looking like another writer's on
    // the next Fresh.
    m_stamp = StampOf(m_path);
    return Status::Done();
}

Status CProfileFile::WriteSection(const char* section, const char* lines) {
    SlimLock hold(m_lock);
    const Status written =
        ::WritePrivateProfileSectionA(section, lines, m_path.c_str()) ? Status::Done() : Status(LastFailure(m_path));
    // Section writes are never mirrored; the image is dropped whether or not the write worked.
    m_image.reset();
    return written;
}
