#pragma once
// Builds the level map scene "LevelSelect".

void BuildLevelSelect();
