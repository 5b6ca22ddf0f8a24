// The enciphered preference file: any bytes as AdvancedPlayerPrefs.txt.
#define PREFS_FILE_NAME "AdvancedPlayerPrefs.txt"
#include "prefs_file.cpp"
