#pragma once

// The pictures of the rule grids, 16 x 16, by index: 1 rule on, 2 rule off,
// 3 empty cell, 4 unknown or invalid, 6 "!=", 7 "<", 8 ">", 9 pass, 10 block,
// 11 block with a block page, 12 any, 13 to 24 hosts, networks, ranges, groups, services and service
// groups (local, then global), 25 known interface, 26 to 30 the translation
// types map, bidirectional map, redirect, split and no map, 31 bandwidth, 32 reset,
// 33 count, 34 log, 35 minor, 36 major, 38 static URL group, 39 modifiable
// URL group, 40 rate, 41 TOS rewrite, 42 deleg,
// 43 folded section, 44 open section, 45 known queue, 46 fairness by user,
// 47 by host, 48 by connection. Other indexes give a null picture.

#include <QPixmap>

constexpr int kRulesImageSize = 16;

QPixmap RulesImage(int index);
