#pragma once

// The log analyser program: one running instance per user; a second start
// brings its window forward (or says in a box that it runs) and ends.
int logdeskMain(int argc, char** argv);
