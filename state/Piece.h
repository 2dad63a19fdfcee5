#pragma once
#include <vector>

// A point in game-window coordinates (pixels from the window's top-left
// corner); (-1, -1) means no piece.
class piece {
public:
    piece() = default;
    piece(int px, int py) : x(px), y(py) {}
    virtual ~piece() = default;
    piece(const piece&) = default;
    piece& operator=(const piece&) = default;

    int x = -1;
    int y = -1;
};

inline bool operator==(const piece& a, const piece& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const piece& a, const piece& b)
{
    return !(a == b);
}

using PieceList = std::vector<piece>;
