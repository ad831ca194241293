#pragma once
// "gamedata.php": the players' game-data rows in three tables (Where.h), in
// the client's wire form. A player writes its own rows freely within the
// tables' columns, and another player's rows only through the few writes
// Where.h lists. Modes:
//   set, upd, get (any of them, comma separated, in the body's order of
//     groups): each group an int32 row count and the rows (user id, friend
//     id, number, entries: a name and a value, each behind an int32 length,
//     -1 for none). "set" makes the caller's row when it is missing, "upd"
//     changes only a row that is there; "get" reads the named columns. The
//     answer has one piece per row that exists after the writes: the user id
//     (the caller's on its own rows, -1 on others'), friend id, number, the
//     count of columns and per column its name and value; a written row
//     answers no columns. Every group is read and checked before anything
//     is written, and the writes of one request are one transaction.
//   num: the caller's row numbers, ascending, comma separated.
//   search: "get", "where", "order", "value" ("column" or "column,N"),
//     "low", "high", "count" ("n" or "n,m": n at random among the first m)
//     and "logic" (1 and 2: nearest to N first). One piece per row: friend
//     id, number and the asked columns' values.
//   rank: "friendid" (the caller's own), "get", "where", "column", "top",
//     "self" and "order" (ASC or DESC). Two pieces: the top rows, and with
//     self 1 the caller's rows, each an int32 count and per row friend id,
//     number, rank and the asked columns.
// A foreign table, column or a `where`, `order` or `get` that does not read
// answers code 6 and changes nothing.

#include "tools/standin/Scripts.h"

namespace standin {

void AddGameDataScripts(ScriptRegistry& scripts);
// Makes the three tables when the database lacks them (each request does,
// and so does the seed loader before it writes rows).
void EnsureGameDataTables(Database& db);

}  // namespace standin
