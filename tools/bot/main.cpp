// bot: plays one puzzle level headless through the game, as `lanternpop
// --headless --bot` does; every other option is the game's own.
//
//   bot --level N [--seed S] [--bot-skill easy|standard|strong] [--bot-result FILE] [--record FILE] ...
//
// Prints one JSON line with the result; --record writes the bot's input script.

#include <vector>

#include "app/GameMain.h"

int main(int argc, char** argv) {
    std::vector<const char*> args{argv[0], "--headless", "--bot"};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    return GameMain(static_cast<int>(args.size()), args.data());
}
