#pragma once
// How the game writes a score or a coin count on screen.

#include <string>

/// value in the "#,##0" form: digits grouped by threes with commas, a leading
/// minus for negatives (-1234567 -> "-1,234,567").
std::string GroupedDigits(int value);
