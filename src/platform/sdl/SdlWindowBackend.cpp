#include "platform/sdl/SdlWindowBackend.h"

#include <cctype>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/RendererChoice.h"

namespace lp {

static_assert(SDL_TOUCH_MOUSEID == kTouchMouseId, "Letterbox.h must use SDL's touch mouse id");
static_assert(SDL_MOUSE_TOUCHID == kMouseTouchId, "Letterbox.h must use SDL's mouse touch id");

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(int width, int height, std::string& error) {
    std::unique_ptr<SdlWindowBackend> b(new SdlWindowBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the game window, no display is available (") + SDL_GetError() +
                "); run with --headless to play without one";
        return nullptr;
    }
    b->videoStarted_ = true;
    // With no display SDL quietly falls back to drivers that show nothing;
    // only use those when someone asked for them by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) && !(wanted && *wanted)) {
        error = "cannot open the game window, no display is available (set DISPLAY or WAYLAND_DISPLAY); "
                "run with --headless to play without one";
        return nullptr;
    }
    // The window fits the display's usable area; a landscape one letterboxes the portrait game.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    const WindowPlan plan = PlanWindow(width > 0 ? width : 540, height > 0 ? height : 960, usable.w, usable.h);
    b->logicalW_ = plan.logicalW;
    b->logicalH_ = plan.logicalH;
    b->window_ = SDL_CreateWindow("Lantern Pop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, plan.windowW,
                                  plan.windowH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!b->window_) {
        error = std::string("cannot open the game window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, 135, 240);
    b->wait_.Attach(b->window_);
    // Gamepads plugged in now or later play like the keyboard (see SdlGamepads).
    b->pads_.Start();
    if (!b->CreateRenderer(error)) return nullptr;
    b->raster_ = std::make_unique<SdlRasterizer>(b->renderer_);
    // LP_FULL_REDRAW=1 draws every frame whole: the old way, for comparing costs.
    if (const char* full = std::getenv("LP_FULL_REDRAW"); full && *full && *full != '0') b->raster_->fullRedraw = true;
    b->SetIcon();
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(b->window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::SetDpi(ddpi);
    // The game always lays out for the logical portrait size; the window only scales it.
    Screen::SetSize(b->logicalW_, b->logicalH_);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->renderer_, &info);
    Log::Message(std::string("window: ") + std::to_string(plan.windowW) + "x" + std::to_string(plan.windowH) +
                 " showing " + std::to_string(b->logicalW_) + "x" + std::to_string(b->logicalH_) + " on the " + (info.name ? info.name : "unknown") + " renderer" +
                 (b->raster_->fullRedraw ? ", every frame drawn whole" : ""));
    return b;
}

namespace {

// Whether the machine has a GPU device node at all (Linux; elsewhere assume one).
bool HasGpuDevice() {
#ifdef __linux__
    struct stat st {};
    return stat("/dev/dri", &st) == 0;
#else
    return true;
#endif
}

// The GL_RENDERER string of an OpenGL renderer just created (its context is current), or "".
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    // Comparing six characters accepts both "opengl" and "opengles2"; other renderers have no GL
    // string to ask for.
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    // Fetched at run time through SDL, so this code needs no GL header or direct link to the GL
    // library.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

// Tries up to three renderers in turn. A wished or likely GPU comes first, then the software
// renderer, and last, only if the GPU was not tried before, whatever accelerated renderer SDL can
// offer. In auto mode without a GPU device the first step is skipped, so the software renderer is
// the normal outcome.
bool SdlWindowBackend::CreateRenderer(std::string& error) {
    bool unknown = false;
    const RendererWish wish = ParseRendererWish(std::getenv("LP_RENDERER"), unknown);
    if (unknown) Log::Warning("LP_RENDERER must be software, gpu or auto; choosing by itself");
    bool tryGpu = wish == RendererWish::Gpu || (wish == RendererWish::Auto && HasGpuDevice());
    if (tryGpu) {
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        // Only auto mode turns down an emulated GPU; an explicit wish for the GPU keeps it.
        if (renderer_ && wish == RendererWish::Auto) {
            const std::string gl = GlRendererName(renderer_);
            if (IsCpuRasterizer(gl)) {
                Log::Message("window: " + gl + " emulates a GPU on the CPU; drawing with the software renderer");
                // A window can have only one renderer, so this one must go before the software
                // renderer can be created.
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            }
        }
    }
    if (!renderer_) {
        // Otherwise SDL shows the window surface through an OpenGL texture,
        // which brings back the emulated GPU this path avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        // Selects the window surface path in Present and ReadPixels; the accelerated fallback
        // below leaves it false.
        software_ = renderer_ != nullptr;
    }
    if (!renderer_ && !tryGpu)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        error = std::string("cannot start a renderer for the game window: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Takes things down in reverse order of dependence: the rasteriser and target texture belong to
// the renderer, the renderer to the window, and the window to the video subsystem. The checks
// matter because Create may have stopped at any step.
SdlWindowBackend::~SdlWindowBackend() {
    pads_.Stop();
    raster_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindowBackend::SetFullscreen(bool on) {
    // The desktop variant covers the screen at its current resolution instead of switching the
    // video mode. On failure nothing is invalidated, because the window has not changed.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot ") + (on ? "go full screen" : "leave full screen") + ": " +
                     SDL_GetError());
        return false;
    }
    // The window's picture may be gone with the switch: the next frame draws and shows it whole.
    raster_->Invalidate();
    exposed_ = true;
    return true;
}

bool SdlWindowBackend::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// Escape and the Android back key share one name. The result is empty for a key SDL has no name
// for, and PumpEvents then drops the event.
std::string SdlWindowBackend::KeyName(const SDL_Keysym& key) {
    if (key.scancode == SDL_SCANCODE_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK) return "back";
    std::string name = SDL_GetKeyName(key.sym);
    // Lower case, and one word ("left shift" -> "left_shift") so scripts can name it.
    for (char& ch : name) ch = ch == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

void SdlWindowBackend::SetIcon() {
    auto tex = WindowIcon(64);
    if (!tex) return;
    std::vector<uint8_t> px = tex->pixels();
    // The surface borrows px instead of copying it, so px must outlive it. SDL keeps its own copy
    // of the icon, so both can go when this method ends.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), tex->width(), tex->height(), 32, tex->width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

// Events arrive in window units while the letterbox is fitted in output pixels. They differ on
// high-density displays, where a 540x960 window may have a 1080x1920 output, so the conversion
// needs both sizes.
Vector2 SdlWindowBackend::ToScreen(float wx, float wy) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Without an output size, one window unit is taken as one pixel.
    if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    return Letterbox::Fit(dw, dh, logicalW_, logicalH_).WindowToScreen({wx, wy}, ww, wh, dw, dh);
}

// Empties the event queue and returns false once the window was closed. closed_ is not cleared
// here, so later calls return false too.
bool SdlWindowBackend::PumpEvents() {
    SDL_Event e;
    // One pump a frame: SDL_PollEvent would read the display connection again for every event.
    SDL_PumpEvents();
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        // Gamepad handling comes first, and an event it takes does not reach the switch.
        if (pads_.Handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                // The window system lost some of what was shown: show it all again.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) raster_->Invalidate();
                // A minimised window has lost the player as surely as one without the focus.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    Input::QueueFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::QueueFocus(true);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Input::QueueFocus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Input::QueueFocus(true);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The renderer has lost its textures, so the cached ones and the target are
                // dropped. EnsureTarget makes a new target at the next Present, and until then
                // ReadPixels fails on the null target_.
                raster_->Reset();
                raster_->Invalidate();
                if (target_) SDL_DestroyTexture(target_);
                target_ = nullptr;
                targetW_ = targetH_ = 0;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL also makes mouse events out of touches and touches out of mouse events;
                // without this filter one tap could be queued twice.
                if (!IsRealPointerEvent(PointerEventKind::MouseButton, e.button.which)) break;
                // Input counts buttons as 0 left, 1 right, 2 middle; further buttons give -1 and
                // are dropped.
                int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                             : e.button.button == SDL_BUTTON_RIGHT ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                     : -1;
                if (button >= 0)
                    Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            }
            case SDL_MOUSEMOTION:
                if (IsRealPointerEvent(PointerEventKind::MouseMotion, e.motion.which))
                    Input::QueueMouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!IsRealPointerEvent(PointerEventKind::Finger, e.tfinger.touchId)) break;
                // The size turns the normalised position into window units for ToScreen: 0.5
                // across a 540 wide window is 270.
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                // Finger positions are normalised to the window.
                Input::QueueTouch(static_cast<int>(e.tfinger.fingerId), phase,
                                  ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so a held key gives one press and one release.
                if (e.key.repeat) break;
                std::string name = KeyName(e.key.keysym);
                if (name.empty()) break;
                // F11 is the window's own: full screen and back, as in most desktop programs.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) SetFullscreen(!IsFullscreen());
                // F11 is queued as well, so the game sees its press and release like those of
                // other keys.
                if (e.type == SDL_KEYDOWN)
                    Input::QueueKey(std::move(name));
                else
                    Input::QueueKeyUp(std::move(name));
                break;
            }
            default:
                break;
        }
    }
    return !closed_;
}

// Keeps the target at exactly the output size. A new texture does not hold the old picture, so
// changed parts alone would not fill it; PumpEvents calls Invalidate on size changes and resets
// for that reason. On failure target_ is null and Present draws to the back buffer.
bool SdlWindowBackend::EnsureTarget(int w, int h) {
    if (target_ && targetW_ == w && targetH_ == h) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) return false;
    // The target replaces the whole back buffer, so its alpha must not blend with what was there.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    targetW_ = w;
    targetH_ = h;
    return true;
}

bool SdlWindowBackend::WaitForEvent(double seconds) {
    // Game controllers are read by the pump at the start of every frame, not
    // from the display: a press comes in with the next frame (SDL's own wait
    // would pump every millisecond while a pad is plugged in).
    if (wait_.attached()) return wait_.Wait(seconds);
    const int ms = WaitMilliseconds(seconds);
    if (ms <= 0) return SDL_PollEvent(nullptr) == 1;
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

void SdlWindowBackend::Present(const DrawList& list) {
    int dw = 0, dh = 0;
    // Leaves exposed_ as it is, so a pending full show still happens once there is an output to
    // draw to.
    if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) return;
    if (software_) {
        // Straight into the window surface, which keeps the last picture.
        raster_->SetSurface(SDL_GetWindowSurface(window_));
        const bool drew = raster_->DrawChanges(list, dw, dh, changed_);
        box_ = raster_->box();
        presented_ = presented_ || drew;
        // SDL may batch draw commands, so they must be carried out before the surface is pushed to
        // the screen.
        if (drew) SDL_RenderFlush(renderer_);
        // An exposed window needs all of its surface again, even if nothing was drawn; otherwise
        // only the changed rectangles are sent.
        if (exposed_) {
            SDL_UpdateWindowSurface(window_);
        } else if (drew) {
            SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
        }
        exposed_ = false;
        return;
    }
    const bool viaTarget = EnsureTarget(dw, dh);
    if (viaTarget) SDL_SetRenderTarget(renderer_, target_);
    // Without a target the back buffer is lost at every present: redraw changed frames whole.
    const bool drew = raster_->DrawChanges(list, dw, dh, changed_, !viaTarget);
    box_ = raster_->box();
    if (viaTarget) {
        // Must come before both the early return and the copy: the copy has to land in the back
        // buffer, not in the texture it reads from.
        SDL_SetRenderTarget(renderer_, nullptr);
        if (!drew && !exposed_) return;  // the same picture: nothing to show
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        presented_ = true;
    } else {
        if (!drew && !exposed_) return;
        // The window was exposed but the list did not change. No target holds the picture, so it
        // is drawn whole again before presenting.
        if (!drew) raster_->Draw(list, dw, dh);
        presented_ = false;  // the back buffer is gone after presenting
    }
    exposed_ = false;
    SDL_RenderPresent(renderer_);
}

// Works only while the last picture still exists, in the target or in the window surface. The size
// outputs are written on success only, though rgba may already have been resized when reading
// fails.
bool SdlWindowBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!presented_ || (!target_ && !software_)) return false;
    int outW = targetW_, outH = targetH_;
    // The software path has no target, so the bounds come from the renderer's output.
    if (software_ && SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
    // Adding 0.5 rounds to whole pixels: at a scale of 1.125, 540 logical pixels are 607.5 and
    // become 608. Position and size round separately, so their sum can pass the output edge, and
    // the next lines trim it.
    SDL_Rect r{static_cast<int>(box_.x + 0.5f), static_cast<int>(box_.y + 0.5f),
               static_cast<int>(static_cast<float>(logicalW_) * box_.scale + 0.5f),
               static_cast<int>(static_cast<float>(logicalH_) * box_.scale + 0.5f)};
    r.w = std::min(r.w, outW - r.x);
    r.h = std::min(r.h, outH - r.y);
    if (r.w <= 0 || r.h <= 0) return false;
    rgba.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    // The software renderer already reads from the window surface; a GPU frame must be read from
    // the target, and the binding is undone whether or not the read worked.
    if (!software_) SDL_SetRenderTarget(renderer_, target_);
    int rc = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba.data(), r.w * 4);
    if (!software_) SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) return false;
    // Blending can leave other alpha values in the frame, so every fourth byte is set to opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    width = r.w;
    height = r.h;
    return true;
}

}  // namespace lp
