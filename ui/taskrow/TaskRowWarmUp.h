#pragma once

// Work done ahead at start so that the first list opened costs what a later one does: task rows
// built and kept for reuse (more than a tall window shows), and the glyphs of the faces the rows
// and a list's header draw with, readied one face at a time.
class TaskRowWarmUp {
public:
    static constexpr int spareCount = 24;
    static constexpr int sparesPerTurn = 4;
    static constexpr double secondsBetweenSpares = 0.05;

    // Builds the rest of the rows and readies every face now.
    static void keepSpares();
    // The same after `delay`, a few rows or one face per turn of the main queue, once the window
    // is drawn.
    static void keepSparesSoon(double delay);

private:
    // Builds spare rows, at most `atMostNow`; returns how many.
    static int keepSomeSpares(int atMostNow);
    // Readies the glyphs of one more face; false once all are.
    static bool warmNextFace();
};
