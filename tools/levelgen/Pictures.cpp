/*
 * Turns rows of text into occupied cells of a hex field, for layouts that show something
 * recognisable. A picture is chosen by its position in one constant table, and that number is what
 * the other functions take. Draw lines the text up near the bottom of the field, fills the rows
 * above it, and walks the field's cells to look up the character for each one. It adds cells and
 * never clears one, so the field has to arrive empty, while the detail string is rebuilt on every
 * call.
 */
#include "Pictures.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace levelgen {

namespace {

// Name and rows point at string literals, which live as long as the program, so a pointer handed
// out by Name stays valid and is not to be freed.
struct Picture {
    const char* name;
    // The first row must be a twelve-cell one and the widths alternate from there. A wrong width
    // shows up only when that picture is drawn.
    std::vector<const char*> rows;
};

// clang-format off
const Picture kPictures[] = {
    {"heart", {
        "..###..###..",
        " #####.#####",
        "############",
        " ###########",
        "############",
        " .#########.",
        "..########..",
        " ..#######..",
        "...######...",
        " ...#####...",
        "....####....",
        " ....###....",
        ".....##.....",
        " .....#.....",
    }},
    {"star", {
        ".....##.....",
        " ....###....",
        "....####....",
        " ...#####...",
        "############",
        " .#########.",
        "..########..",
        " ..#######..",
        "..########..",
        " .####.####.",
        ".####..####.",
        " ###.....###",
        "##........##",
    }},
    {"lantern", {
        ".....##.....",
        " ....#.#....",
        ".....##.....",
        " ..aaaaaaa..",
        ".##########.",
        " ###########",
        "#####bb#####",
        " ####bbb####",
        "#####bb#####",
        " ###########",
        ".##########.",
        " ..aaaaaaa..",
        ".....aa.....",
        " ....aaa....",
    }},
    {"cat", {
        ".#........#.",
        " .##.....##.",
        ".###....###.",
        " .#########.",
        "############",
        " ##a#####a##",
        "##aa####aa##",
        " ###########",
        "#####bb#####",
        " ###b###b###",
        ".###bbbb###.",
        " ..#######..",
        "...######...",
    }},
    {"fish", {
        "############",
        " ...#....#..",
        "...#.....#..",
        " ..#####..##",
        ".#######.###",
        " #a#########",
        "##########..",
        " .#######.##",
        "..#####...##",
    }},
    {"flower", {
        "...##..##...",
        " ..###.###..",
        ".###aaaa###.",
        " ###aaaaa###",
        ".###aaaa###.",
        " ..###.###..",
        "....####....",
        " .....b.....",
        "..bbbbbbbb..",
        " ....bbb....",
        ".....bb.....",
        " .....b.....",
    }},
    {"tree", {
        ".....##.....",
        " ....###....",
        "...######...",
        " ..#######..",
        "....####....",
        " ...#####...",
        "..#b####b#..",
        " .#########.",
        "...######...",
        " ..#######..",
        ".#b######b#.",
        " ###########",
        ".....aa.....",
        " ....aaa....",
    }},
    {"house", {
        ".....##.....",
        " ....###....",
        "...######...",
        " ..#######..",
        ".##########.",
        " ###########",
        ".aaaaaaaaaa.",
        " .abbaaabba.",
        ".abbaaaabba.",
        " .aaaacaaaa.",
        ".aaaaccaaaa.",
        " .aaaacaaaa.",
    }},
    {"mushroom", {
        "..########..",
        " .##a###a##.",
        "#aa######aa#",
        " #####a#####",
        "####aaaa####",
        " ###########",
        "....bbbb....",
        " ...ccccc...",
        "....bbbb....",
        " ...ccccc...",
    }},
    {"moon", {
        "..#####.....",
        " .######....",
        "#####.......",
        " ####.......",
        "####........",
        " ####.......",
        "####........",
        " ####.......",
        "#####.......",
        " .######....",
        "..#######...",
    }},
    {"smiley", {
        "...######...",
        " ..#######..",
        ".##########.",
        " ##a#####a##",
        "##aa####aa##",
        " ###########",
        "############",
        " #b#######b#",
        ".#bb####bb#.",
        " ..#bbbbb#..",
        "...######...",
        " ....###....",
    }},
    {"butterfly", {
        "####.bb.####",
        " #####b#####",
        "##a##bb##a##",
        " #aaa#b#aaa#",
        "##a##bb##a##",
        " .####b####.",
        "..###bb###..",
        " ..###b###..",
        ".####bb####.",
        " #a###b###a#",
        ".###.bb.###.",
        " ..#..b..#..",
    }},
    {"apple", {
        ".....##.....",
        " ....b#.....",
        "..###..###..",
        " .#########.",
        "############",
        " ###########",
        "#a##########",
        " ###########",
        ".##########.",
        " .#########.",
        "..###..###..",
    }},
    {"umbrella", {
        "....####....",
        " ..###b###..",
        ".###b##b###.",
        " ###b###b###",
        "##b######b##",
        " #b#.#a#.#b#",
        ".....a......",
        " .....a.....",
        ".....a......",
        " ....aa.....",
        "....a.......",
    }},
    {"crown", {
        "#....##....#",
        " ##..###..##",
        "##..####..##",
        " ###.###.###",
        "############",
        " #a##a#a##a#",
        "############",
        " bbbbbbbbbbb",
        "############",
    }},
    {"ghost", {
        "...######...",
        " ..#######..",
        ".##########.",
        " .#########.",
        "##aa####aa##",
        " #aa#####aa#",
        "############",
        " #####b#####",
        "############",
        " ###########",
        "##.##..##.##",
        " #..#...#..#",
    }},
    {"bell", {
        ".....##.....",
        " ....###....",
        "...######...",
        " ..#######..",
        "..########..",
        " ..#######..",
        ".##########.",
        " .#########.",
        "############",
        " aaaaaaaaaaa",
        ".....bb.....",
    }},
};
// clang-format on

// A row as the field holds it: the odd rows' leading space dropped.
std::string Cells(const char* row) {
    std::string s = row;
    // Just one space comes off. A second one would stay as a cell, and Draw fills whatever is not
    // a dot. A space put before a twelve-cell row counts as indent too, so a twelve-character text
    // would come out as eleven cells and fail the width check.
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

}  // namespace

namespace Pictures {

// Taken from the table itself, so a new entry is counted without a change here.
int Count() { return static_cast<int>(sizeof(kPictures) / sizeof(kPictures[0])); }

// The number must be from 0 to Count() - 1, here and in Height and Draw, since it indexes the
// table directly.
const char* Name(int picture) { return kPictures[picture].name; }

int Height(int picture) { return static_cast<int>(kPictures[picture].rows.size()); }

int Draw(Field& f, int picture, std::string& detail) {
    const Picture& pic = kPictures[picture];
    const int height = Height(picture);
    // Every row gets kColumns entries, the shorter ones too. Unmarked cells are zero bytes, so the
    // string has to be read by index and not as C text.
    detail.assign(static_cast<size_t>(f.Rows()) * kColumns, 0);
    // The rows above the picture are a ceiling. The picture's first row is a
    // full one, so it starts an even number of rows down; a row left over
    // stays empty under it.
    int lift = f.Rows() - height;
    // For 17 field rows and the 14-row heart, 3 becomes 2: depths 0 and 1 are ceiling, 2 to 15
    // hold the heart and 16 is the row left over. The field needs at least as many rows as the
    // picture, because a negative lift leaves out the picture's top rows.
    if (lift & 1) --lift;
    for (const Pos& p : f.AllCells()) {
        // The picture row this cell falls on: negative in the ceiling, height or more below the
        // picture. With a lift of 2, depth 5 reads row 3.
        const int r = f.Depth(p.y) - lift;
        if (r < 0) {
            f.At(p.x, p.y).kind = 0;
            continue;
        }
        if (r >= height) continue;
        const std::string row = Cells(pic.rows[static_cast<size_t>(r)]);
        // This has to come before the lookup by p.x, which would run past the end of a text row
        // shorter than the field row. It would also catch an odd lift, because twelve-cell text
        // would then meet eleven-cell rows.
        if (static_cast<int>(row.size()) != Field::RowWidth(p.y)) {
            // A picture drawn with the wrong row widths is a mistake in this file.
            std::fprintf(stderr, "levelgen: picture %s row %d is %zu cells wide, not %d\n", pic.name, r, row.size(),
                         Field::RowWidth(p.y));
            std::exit(1);
        }
        const char c = row[static_cast<size_t>(p.x)];
        if (c == '.') continue;
        f.At(p.x, p.y).kind = 0;
        // The cell is already filled at this point, so a letter only adds a mark. '#' leaves the
        // zero in place.
        if (c >= 'a' && c <= 'd') detail[f.Index(p.x, p.y)] = c;
    }
    return lift;
}

}  // namespace Pictures

}  // namespace levelgen
