#pragma once

// Where a length (or a box) starts when centred between two edges; the
// half of an odd remainder is dropped toward zero.

inline int CenteredStart(int start, int end, int length)
{
    return start + (end - start - length) / 2;
}

inline void CenterBox(int left, int top, int right, int bottom, int width, int height, int& x, int& y)
{
    x = CenteredStart(left, right, width);
    y = CenteredStart(top, bottom, height);
}
