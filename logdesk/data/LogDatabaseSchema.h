#pragma once

// The statements that create the log database's tables (schema.sql).
const char* LogDatabaseSchema();
