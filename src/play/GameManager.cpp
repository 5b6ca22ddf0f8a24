/*
 * Points currentInstance at the latest record constructed or awakened, until that one dies.
 */
#include "play/GameManager.h"

GameManager::GameManager() { currentInstance = this; }

GameManager::~GameManager() {
    if (currentInstance == this) currentInstance = nullptr;
}

void GameManager::Awake() { currentInstance = this; }
