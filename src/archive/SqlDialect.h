#pragma once

// The two databases the archive is kept in. The tables and columns are the
// same in both; the few statements that differ ask for the dialect.
enum class SqlDialect { Sqlite, Postgres };
