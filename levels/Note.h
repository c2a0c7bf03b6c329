#pragma once
// Editing notes for the tuning values of the vertical level strip; nothing reads them.
#include <string>

struct Note {
    std::string pos = "The strip's top rest position: it never scrolls above it.";
    std::string totalobjectsinprefab = "Level buttons in one strip piece.";
    std::string finalval = "Height from a piece's first button to its last.";
    std::string Ex = "Example: buttons from y 0 to y 60 give a span of 60.";
};
