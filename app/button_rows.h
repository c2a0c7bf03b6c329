#pragma once
// The rows of the two button dispatchers: each literal button name and what its press does.

namespace app {

// Fills both dispatchers' tables (part of wiring the hooks).
void addButtonRows();

}  // namespace app
