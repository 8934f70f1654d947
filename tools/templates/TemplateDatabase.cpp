/*
 * Reads text fields and table lists through the dovari database layer and runs statements for the
 * template tables. Every read goes through Field, which copies one field into a zeroed buffer and
 * trims it at the first NUL; WholeField retries with larger buffers until a text evidently fits.
 * ReadTables and ReadNames walk a recordset row by row with DbMoveNext, and ReadTemplate takes
 * only the first row of its query. Each of these closes the recordset before it returns, so one
 * CTemplateDatabase can run several reads in a row.
 */
#include "TemplateDatabase.h"

#include "TemplateSql.h"

namespace {
// The tables schema of the database layer.
constexpr int kSchemaTables = 20;
}  // namespace

// The buffer is zero-filled, so whatever the layer leaves unwritten ends the text at the first
// NUL; read reports whether DbGetField returned nonzero.
std::string CTemplateDatabase::Field(const char* name, int size, bool& read) {
    std::string buffer(static_cast<size_t>(size), '\0');
    read = ::DbGetField(m_db, name, buffer.data(), size) != 0;
    buffer.resize(buffer.find('\0'));
    return buffer;
}

// The buffer grows fourfold until it reaches kMaxTextSize. A result shorter than size - 2 bytes
// cannot have been cut, so it is returned. For example, a 75-byte name read with kNameSize 59
// first comes back as 58 bytes, which is not below 57, so it is read again into 236 bytes; 75 is
// below 234, so that text is returned.
std::string CTemplateDatabase::WholeField(const char* name, int size, bool& read) {
    // The step is capped so that size * 4 cannot pass kMaxTextSize. Once size equals the cap, the
    // condition below ends the loop whatever was read.
    for (;; size = size < kMaxTextSize / 4 ? size * 4 : kMaxTextSize) {
        std::string text = Field(name, size, read);
        // A text cut between characters may leave one byte of the buffer free.
        if (!read || static_cast<int>(text.size()) < size - 2 || size == kMaxTextSize) return text;
    }
}

bool CTemplateDatabase::ReadTables(std::vector<std::string>& tables) {
    tables.clear();
    // With no handle or no schema recordset, the list stays empty and false is returned, so the
    // caller reports the database as unreadable.
    if (!m_db || !::DbOpenTables(m_db, kSchemaTables)) return false;
    // The current row is read before the first DbMoveNext. A row whose TABLE_NAME cannot be read
    // ends the list, and true is still returned, even when no table was listed.
    do {
        bool read = false;
        std::string table = Field("TABLE_NAME", kTableSize, read);
        if (!read) break;
        tables.push_back(std::move(table));
    } while (::DbMoveNext(m_db));
    ::DbCloseRecordset(m_db);
    return true;
}

// An empty vector is returned when there is no handle or the query fails, and the pane then shows
// an empty list.
std::vector<std::string> CTemplateDatabase::ReadNames(const std::string& table) {
    std::vector<std::string> names;
    if (!m_db) return names;
    if (::DbOpenRecordset(m_db, template_sql::SelectNames(table).c_str())) {
        // The loop is bounded by the record count and also stops early once DbMoveNext fails, so a
        // short recordset cannot be read past its end.
        const int count = ::DbRecordCount(m_db);
        for (int i = 0; i < count; ++i) {
            bool read = false;
            std::string name = WholeField("Name", kNameSize, read);
            if (read) names.push_back(std::move(name));
            if (!::DbMoveNext(m_db)) break;
        }
    }
    ::DbCloseRecordset(m_db);
    return names;
}

// Both outputs are cleared first, so a missing row leaves them empty.
bool CTemplateDatabase::ReadTemplate(const std::string& table, const std::string& name, std::string& storedName,
                                     std::string& content) {
    storedName.clear();
    content.clear();
    if (!m_db) return false;
    bool found = false;
    // A row counts as found as soon as the query returns at least one record, whether or not its
    // fields could be read; only that first row is used.
    if (::DbOpenRecordset(m_db, template_sql::SelectTemplate(table, name).c_str()) && ::DbRecordCount(m_db) > 0) {
        bool read = false;
        storedName = WholeField("Name", kNameSize, read);
        content = WholeField("Content", kContentSize, read);
        found = true;
    }
    ::DbCloseRecordset(m_db);
    return found;
}

bool CTemplateDatabase::Execute(const std::string& statement) {
    return m_db && ::DbExecute(m_db, statement.c_str());
}

// The database is closed by CTemplateDatabase's destructor as this function returns. The result of
// Execute is not passed on.
bool ExecuteTemplateSql(const std::string& path, const std::string& statement) {
    CTemplateDatabase database(path);
    if (!database.IsOpen()) return false;
    database.Execute(statement);
    return true;
}
