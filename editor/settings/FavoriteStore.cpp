/*
 * Keeps favourite folders under the numbered keys 1 to kMaxFavorites through two callables, one
 * that reads a key and one that writes it, where writing an empty path removes the key. Over binds
 * both callables to a settings store's favourite section by reference, so the store must outlive
 * the result. Add, List and Replace each walk the keys in ascending order, and List stops at the
 * first empty key.
 */
#include "FavoriteStore.h"

#include "IniKeys.h"
#include "SettingsStore.h"

FavoriteStore FavoriteStore::Over(CSettingsStore& store) {
    return FavoriteStore(
        [&store](int key) { return store.ReadString(ini::kFavorite, std::to_string(key).c_str(), ""); },
        [&store](int key, const std::string& path) {
            return store.WriteString(ini::kFavorite, std::to_string(key).c_str(), path.empty() ? nullptr : path.c_str());
        });
}

FavoriteStore::AddResult FavoriteStore::Add(const std::string& path, Status* written) const {
    if (path.empty()) return AddResult::Invalid;
    int firstEmpty = 0;
    // The scan continues past the first empty key, so a duplicate stored after a hole is still
    // found.
    for (int key = 1; key <= kMaxFavorites; ++key) {
        const std::string stored = m_read(key);
        if (stored.empty()) {
            if (!firstEmpty) firstEmpty = key;
        } else if (stored == path) {
            return AddResult::Duplicate;
        }
    }
    // When every key is taken, key 100 is overwritten.
    Status write = m_write(firstEmpty ? firstEmpty : kMaxFavorites, path);
    if (written) *written = std::move(write);
    return firstEmpty ? AddResult::Added : AddResult::Replaced;
}

std::vector<std::string> FavoriteStore::List() const {
    std::vector<std::string> list;
    for (int key = 1; key <= kMaxFavorites; ++key) {
        std::string stored = m_read(key);
        if (stored.empty()) break;
        list.push_back(std::move(stored));
    }
    return list;
}

Status FavoriteStore::Replace(const std::vector<std::string>& paths) const {
    FirstFailure failure;
    int key = 0;
    // For example, {"A", "", "B"} writes A to key 1 and B to key 2, then clears each of keys 3 to
    // 100 that holds a value.
    for (const std::string& path : paths)
        if (!path.empty() && key < kMaxFavorites) failure.Keep(m_write(++key, path));
    // Keys past the list, holes included, go.
    for (int rest = key + 1; rest <= kMaxFavorites; ++rest)
        if (!m_read(rest).empty()) failure.Keep(m_write(rest, std::string()));
    return failure.Result();
}
