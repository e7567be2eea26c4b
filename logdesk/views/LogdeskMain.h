#pragma once

// The log analyser program: one running instance per user; a second start
// brings its window forward (or says in a box that it runs) and ends.
// The name of its lock and socket in the user's runtime folder.
constexpr char kLogdeskInstanceKey[] = "tavrik-logdesk";

int logdeskMain(int argc, char** argv);
