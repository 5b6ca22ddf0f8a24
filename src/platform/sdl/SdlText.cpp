/*
 * Draws text commands line by line with SDL_ttf and keeps each rendered line for later frames.
 * Draw turns the wanted line height into a font size, splits the text at newlines, fetches each
 * line through Get and places it by the anchor, either as runs straight into a surface or as a
 * texture through the renderer. Lines are rendered in white and coloured while drawing, so one
 * rendering serves different colours. Size, outline and style are state of the shared fonts, so
 * measuring and rendering both go through Font. EndFrame counts the frames and drops lines left
 * unused.
 */
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlTextureMap.h"

namespace lp {
namespace {

// The size the fonts are opened at and the one at which height is measured for sizePerHeight_;
// Font changes it as needed.
constexpr int kMeasureSize = 100;

bool IsFile(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a font file counts, while a directory of that name does
    // not.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The first hit wins: LP_FONT_DIR, then the system directories, then the two under HOME, then the
// other font families. An empty result means no font was found.
std::string SdlText::FindFont(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::string> dirs = {
        "/usr/share/fonts/truetype/dejavu/",  // Debian, Ubuntu
        "/usr/share/fonts/dejavu/",           // Fedora, Alpine
        "/usr/share/fonts/TTF/",              // Arch
        "/usr/share/fonts/dejavu-sans-fonts/",
        "/usr/local/share/fonts/",
        "/usr/share/fonts/truetype/",
    };
    // An empty variable is ignored, since adding the slash would make it the root directory.
    if (const char* env = std::getenv("LP_FONT_DIR"); env && *env) dirs.insert(dirs.begin(), std::string(env) + "/");
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.push_back(std::string(home) + "/.local/share/fonts/");
        dirs.push_back(std::string(home) + "/.fonts/");
    }
    for (const auto& d : dirs)
        if (IsFile(d + name)) return d + name;
    // Any sans font with the same metrics family is better than no text at all.
    const char* fallbacks[] = {
        bold ? "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
             : "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        bold ? "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf" : "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
        bold ? "/usr/share/fonts/liberation-sans/LiberationSans-Bold.ttf"
             : "/usr/share/fonts/liberation-sans/LiberationSans-Regular.ttf",
    };
    for (const char* f : fallbacks)
        if (IsFile(f)) return f;
    return {};
}

// A failure leaves the object usable but drawing nothing, because SizeOf refuses while regular_ is
// null. The static flag limits the warning to once per process, however many objects are made.
SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {
    static bool warned = false;
    if (TTF_Init() != 0) {
        if (!warned) Log::Warning(std::string("text: SDL_ttf did not start (") + TTF_GetError() + "); text is not drawn");
        warned = true;
        return;
    }
    // Remembered so that the destructor calls TTF_Quit just when TTF_Init succeeded.
    ttfStarted_ = true;
    std::string regular = FindFont(false), bold = FindFont(true);
    // With just a bold file present, it serves regular text too; the comparison further down then
    // avoids opening it twice.
    if (regular.empty()) regular = bold;
    if (!regular.empty()) regular_ = TTF_OpenFont(regular.c_str(), kMeasureSize);
    if (!regular_) {
        if (!warned)
            Log::Warning(regular.empty() ? "text: no DejaVu Sans font found (install fonts-dejavu-core); text is not drawn"
                                         : "text: cannot open " + regular + ": " + TTF_GetError() + "; text is not drawn");
        warned = true;
        return;
    }
    if (!bold.empty() && bold != regular) bold_ = TTF_OpenFont(bold.c_str(), kMeasureSize);
    // Recorded before bold_ may become an alias of regular_, so that the destructor does not close
    // one font twice.
    ownBold_ = bold_ != nullptr;
    if (!bold_) bold_ = regular_;
    // Must match how the fonts were just opened, as Font skips settings that already agree with
    // this record.
    state_[0] = state_[1] = {kMeasureSize, 0, TTF_STYLE_NORMAL};
    sizePerHeight_ = static_cast<float>(kMeasureSize) / static_cast<float>(std::max(1, TTF_FontHeight(regular_)));
}

// The order matters: kept lines go first, then the fonts, and SDL_ttf last, since fonts have to be
// closed before TTF_Quit.
SdlText::~SdlText() {
    Clear();
    if (ownBold_) TTF_CloseFont(bold_);
    if (regular_) TTF_CloseFont(regular_);
    if (ttfStarted_) TTF_Quit();
}

void SdlText::Clear() {
    DropAllTextures(lines_);
}

// Returns the font set to this size, outline and weight. The settings last until the next call, so
// measure or render before asking for another font.
TTF_Font* SdlText::Font(bool bold, int size, int outline) {
    // Regular and bold share one TTF_Font (and its state) when there is no bold file.
    FontState& s = state_[bold && ownBold_ ? 1 : 0];
    TTF_Font* font = bold ? bold_ : regular_;
    // Without a bold file of its own, bold is synthesised by SDL_ttf from the regular font.
    int style = bold && !ownBold_ ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    // Settings are changed just when they differ, because SDL_ttf discards cached glyphs when the
    // size, outline or style changes.
    if (s.size != size) {
        TTF_SetFontSize(font, size);
        s.size = size;
    }
    if (s.outline != outline) {
        TTF_SetFontOutline(font, outline);
        s.outline = outline;
    }
    if (s.style != style) {
        TTF_SetFontStyle(font, style);
        s.style = style;
    }
    return font;
}

// Measured once per weight and size, in a table indexed by size that SizeOf's upper limit keeps
// small. The reference holds until a larger size makes the table grow.
const SdlText::Metrics& SdlText::MetricsOf(bool bold, int size) {
    std::vector<Metrics>& bySize = metrics_[bold ? 1 : 0];
    if (bySize.size() <= static_cast<size_t>(size)) bySize.resize(static_cast<size_t>(size) + 1);
    Metrics& m = bySize[static_cast<size_t>(size)];
    // Height 0 marks a size not measured yet; the max below keeps a measured height from ever
    // being 0. Outline 0 keeps the ring out of the measurements.
    if (m.height == 0) {
        TTF_Font* font = Font(bold, size, 0);
        m.skip = static_cast<float>(TTF_FontLineSkip(font));
        m.height = static_cast<float>(std::max(1, TTF_FontHeight(font)));
    }
    return m;
}

// Builds the key in key_, reusing its memory. "Hi" at size 14, regular, outline 1 becomes Hi, a
// zero byte and 14r1. The zero byte keeps "Hi1" at size 4 apart from "Hi" at size 14.
void SdlText::MakeKey(const char* text, size_t length, int size, bool bold, int outline) {
    key_.assign(text, length);
    key_.push_back('\0');
    key_.append(std::to_string(size));
    key_.push_back(bold ? 'b' : 'r');
    key_.append(std::to_string(outline));
}

bool SdlText::SizeOf(const DrawCommand& cmd, const Letterbox& box, int& size, int& outline) const {
    if (!regular_ || cmd.text.empty() || cmd.size.y <= 0) return false;
    const float lineHeight = cmd.size.y * box.scale;
    // A height of 20 at scale 1.5 is 30 pixels; with 0.8 from the font that makes size 24.
    size = std::max(1, static_cast<int>(std::lround(lineHeight * sizePerHeight_)));
    if (size > 2000) return false;
    // Below size 8 there is no ring. Sizes 8 to 27 get one pixel, as the division gives 0 or 1,
    // and size 28 gets two.
    outline = cmd.outline.a > 0 && size >= 8 ? std::max(1, size / 14) : 0;
    return true;
}

// Finds or renders one line without line breaks. The same entry can hold a picture for direct
// drawing and a texture for the renderer, each made when first asked for. Null means that form
// could not be made.
SdlText::Line* SdlText::Get(const char* text, size_t length, int size, bool bold, int outline, bool direct) {
    MakeKey(text, length, size, bold, outline);
    auto it = lines_.find(key_);
    if (it == lines_.end()) it = lines_.emplace(key_, Line{}).first;
    Line& line = it->second;
    line.lastUsed = frame_;
    bool& tried = direct ? line.triedPicture : line.triedTexture;
    // Set before rendering, so a line that fails is not tried again in each frame while its entry
    // is kept.
    if (!tried) {
        tried = true;
        TTF_Font* font = Font(bold, size, outline);
        // The line is a slice of a longer text, while SDL_ttf wants a string that ends in a zero
        // byte.
        std::string one(text, length);
        ++rendered_;
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, one.c_str(), SDL_Color{255, 255, 255, 255});
        if (surf && direct) {
            // The line's pixels as straight-alpha ARGB words, row after row.
            static thread_local std::vector<uint32_t> words;
            words.resize(static_cast<size_t>(surf->w) * static_cast<size_t>(surf->h));
            if (SDL_ConvertPixels(surf->w, surf->h, surf->format->format, surf->pixels, surf->pitch,
                                  SDL_PIXELFORMAT_ARGB8888, words.data(), surf->w * 4) == 0) {
                line.picture.Assign(words.data(), surf->w, surf->h);
                line.width = surf->w;
                line.height = surf->h;
            }
        } else if (surf) {
            line.texture = SDL_CreateTextureFromSurface(renderer_, surf);
            line.width = surf->w;
            line.height = surf->h;
            if (line.texture) {
                SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
            }
        }
        // The picture or texture has its own pixels by now, so the surface is freed on both paths.
        if (surf) SDL_FreeSurface(surf);
    }
    if (direct) return line.picture.picture.w > 0 ? &line : nullptr;
    return line.texture ? &line : nullptr;
}

// Text whose size is refused draws nothing. Direct drawing needs a surface, a clip, no rotation
// and a pixel layout that runs can be drawn into; otherwise the text goes through the renderer.
void SdlText::Draw(const DrawCommand& cmd, const Letterbox& box, SDL_Surface* direct, const SDL_Rect* clip) {
    int size = 0, outline = 0;
    if (!SizeOf(cmd, box, size, outline)) return;
    const Metrics& metrics = MetricsOf(cmd.bold, size);
    const float skip = metrics.skip;
    const float height = metrics.height;
    const bool straight = direct && clip && cmd.rotation == 0 && CanDrawRuns(direct);

    int lineCount = 1;
    for (char ch : cmd.text) lineCount += ch == '\n';
    // The last line adds its height rather than a full skip: three lines with skip 24 and height
    // 23 make 71.
    const float blockH = skip * static_cast<float>(lineCount - 1) + height;
    // Anchors count row by row, three to a row: 5 is row 1, column 2, the middle right.
    const int a = static_cast<int>(cmd.anchor);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float top = row == 0 ? 0.0f : row == 1 ? -blockH * 0.5f : -blockH;
    const float ax = box.x + cmd.center.x * box.scale, ay = box.y + cmd.center.y * box.scale;

    Color fill = cmd.color, edge = cmd.outline;
    // The outline fades with the text: an edge alpha of 0.8 under a fill alpha of 0.5 becomes 0.4.
    edge.a *= fill.a;
    if (cmd.grayscale) {
        float g = fill.r * 0.299f + fill.g * 0.587f + fill.b * 0.114f;
        fill = {g, g, g, fill.a};
    }
    // Rounds to the nearest byte after clamping, so 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    auto put = [&](Line& l, Color c, float x, float y, float grow) {
        // An outlined rendering is larger by the outline width on each side, so grow moves it up
        // and left by that much to stay centred on the plain line.
        SDL_FRect dst{ax + x - grow, ay + y - grow, static_cast<float>(l.width), static_cast<float>(l.height)};
        if (straight) {
            // Where SDL's software renderer puts an unscaled copy: the corner's coordinates cut to whole pixels.
            l.picture.Draw(direct, *clip, static_cast<int>(dst.x), static_cast<int>(dst.y),
                           {byte(c.r), byte(c.g), byte(c.b), byte(c.a), cmd.blend == BlendMode::Additive}, frame_);
            return;
        }
        l.state.Apply(l.texture, c, cmd.blend);
        if (cmd.rotation == 0) {
            SDL_RenderCopyF(renderer_, l.texture, nullptr, &dst);
        } else {
            // Every line turns about the shared anchor point.
            SDL_FPoint pivot{ax - dst.x, ay - dst.y};
            // SDL takes the pivot relative to dst's corner, which is why the corner was subtracted
            // from the anchor.
            SDL_RenderCopyExF(renderer_, l.texture, nullptr, &dst, cmd.rotation, &pivot, SDL_FLIP_NONE);
        }
    };

    const char* s = cmd.text.data();
    const char* end = s + cmd.text.size();
    // i counts empty lines too, so they leave their gap. s may equal end after a trailing newline;
    // the search then covers zero bytes and the loop ends at the break.
    for (int i = 0; s <= end; ++i) {
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
        const char* stop = nl ? nl : end;
        // A "\r\n" break ends its line as "\n" does: the font has no glyph for '\r'.
        if (nl && stop > s && stop[-1] == '\r') --stop;
        if (stop > s) {
            Line* body = Get(s, static_cast<size_t>(stop - s), size, cmd.bold, 0, straight);
            if (body) {
                const float w = static_cast<float>(body->width);
                // Each line is aligned by its own width, taken from the plain rendering so that an
                // outline does not shift the text.
                const float x = column == 0 ? 0.0f : column == 1 ? -w * 0.5f : -w;
                const float y = top + skip * static_cast<float>(i);
                if (outline && edge.a > 0)
                    if (Line* ring = Get(s, static_cast<size_t>(stop - s), size, cmd.bold, outline, straight))
                        put(*ring, edge, x, y, static_cast<float>(outline));
                if (fill.a > 0) put(*body, fill, x, y, 0);
            }
        }
        if (!nl) break;
        s = nl + 1;
    }
}

// Every thirtieth frame, marks the lines of the given list as used and then drops idle ones. Text
// that stays on screen without being drawn again thus keeps its renderings. Without a list or box
// there is no marking, just the dropping.
void SdlText::EndFrame(const DrawList* list, const Letterbox* box, int maxIdleFrames) {
    ++frame_;
    if (frame_ % 30 != 0) return;
    if (list && box) {
        for (const DrawCommand& cmd : list->commands) {
            int size = 0, outline = 0;
            if (cmd.kind != DrawCommand::Kind::Text || !SizeOf(cmd, *box, size, outline)) continue;
            const char* s = cmd.text.data();
            const char* end = s + cmd.text.size();
            // Must split as Draw does, including the cut '\r', and use the same box, or the keys
            // would not match the kept lines.
            while (s < end) {
                const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
                const char* stop = nl ? nl : end;
                if (nl && stop > s && stop[-1] == '\r') --stop;
                // Marks the plain line and its ring; with no outline both keys are the same and
                // the second pass changes nothing.
                for (int ring : {0, outline}) {
                    MakeKey(s, static_cast<size_t>(stop - s), size, cmd.bold, ring);
                    // A lookup without insertion, so marking creates no entries for lines that
                    // were never rendered.
                    if (auto it = lines_.find(key_); it != lines_.end()) it->second.lastUsed = frame_;
                }
                if (!nl) break;
                s = nl + 1;
            }
        }
    }
    DropIdleTextures(lines_, frame_, maxIdleFrames);
}

}  // namespace lp
