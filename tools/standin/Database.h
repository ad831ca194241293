#pragma once
// SQLite through its C API, owned by RAII objects. Every value of a request
// reaches SQL as a bound parameter: statement texts are constants of the
// stand-in, never built from what a client sent.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace standin {

class Statement;

class Database {
 public:
  // path: a database file (made when missing); empty: a database in memory.
  // Raises std::runtime_error when it cannot be opened.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs constant statements (the schema); raises on failure.
  void Execute(const char* sql);
  Statement Prepare(const char* sql);
  Statement Prepare(const std::string& sql);
  // Rows the last INSERT, UPDATE or DELETE changed.
  int64_t Changes() const;

  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(Statement&& other) noexcept : stmt_(other.stmt_), db_(other.db_) { other.stmt_ = nullptr; }
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  ~Statement();

  // Parameters count from 1, as in SQLite.
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);
  // True while a row is ready; false when done. Raises on an error,
  // including a broken constraint.
  bool Step();
  int64_t Int(int column) const;
  std::string Text(int column) const;
  // The bytes of a blob (or of any value as SQLite gives them).
  std::string Blob(int column) const;
  bool IsNull(int column) const { return Type(column) == ColumnType::Null; }
  enum class ColumnType { Integer, Real, Text, Blob, Null };
  ColumnType Type(int column) const;
  int ColumnCount() const;

 private:
  friend class Database;
  Statement(sqlite3_stmt* stmt, sqlite3* db) : stmt_(stmt), db_(db) {}
  sqlite3_stmt* stmt_;
  sqlite3* db_;
};

// A broken UNIQUE or PRIMARY KEY constraint, which a caller drawing random
// ids answers by drawing again.
class ConstraintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace standin
