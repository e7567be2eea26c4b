#pragma once

// The log analyser program: one running instance per user; a second start
// ends at once without a window.
int logdeskMain(int argc, char** argv);
