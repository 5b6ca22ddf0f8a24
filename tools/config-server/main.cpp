// config-server: a local stand-in for the remote configuration service.
// Serves the four configuration documents from a samples folder and the
// pictures they name (drawn here), on 127.0.0.1 only, and can misbehave on
// request so the game's handling of bad servers can be tried.
//
//   config-server [--port N] [--samples DIR] [--fault NAME] [--lifetime SECONDS]
//
// Faults: stall (answers nothing), trickle (a few bytes a second), oversized
// (a body of 16 MiB), redirect-loop (every address redirects to itself),
// garbage (bytes that are no JSON and no picture), wrong-types (the
// documents of samples/wrong-types), bad-links (those of samples/bad-links).
// The first line printed is "listening on http://127.0.0.1:PORT"; then one
// line per request: the method, the path and the form body. The server
// stops by itself after --lifetime seconds (default 1800).

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/Image.h"
#include "platform/PixelCanvas.h"

#ifndef LP_CONFIG_SAMPLES
#define LP_CONFIG_SAMPLES "samples"
#endif

namespace {

std::atomic<bool> g_stopping{false};
std::mutex g_print;

void Print(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_print);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A picture for a name: its size from the kind of picture, its colours and
// motif from the name, so every entry of a list looks different.
std::string DrawPicture(const std::string& name) {
    int w = 256, h = 256;
    if (name.rfind("fullscreen", 0) == 0) w = 480, h = 800;
    else if (name.rfind("levelad", 0) == 0) w = 480, h = 320;
    else if (name.rfind("smart", 0) == 0) w = 480, h = 240;
    const uint32_t k = Hash(name);
    auto hue = [](float t) {
        auto ch = [&](float off) {
            float x = std::fabs(std::fmod(t * 6 + off, 6.0f) - 3) - 1;
            return x < 0 ? 0.0f : x > 1 ? 1.0f : x;
        };
        return lp::Color(ch(0), ch(4), ch(2), 1);
    };
    const lp::Color a = hue((k % 360) / 360.0f), b = hue(((k / 360) % 360) / 360.0f);
    lp::PixelCanvas c(w, h);
    c.FillGradientRect({0, 0, float(w), float(h)}, a, lp::Color(b.r * 0.5f, b.g * 0.5f, b.b * 0.6f, 1));
    const float s = std::min(w, h) * 0.5f;
    const lp::Vector2 mid{w / 2.0f, h / 2.0f};
    c.Glow(mid, s * 1.1f, lp::Color(1, 1, 1, 0.35f));
    switch (k % 4) {
    case 0: c.FillStar(mid, s * 0.7f, s * 0.3f, 5, 0, lp::Color::Hex(0xffe07a)); break;
    case 1: c.FillHeart(mid, s * 1.1f, lp::Color::Hex(0xff6f91)); break;
    case 2: c.FillShadedCircle(mid, s * 0.6f, b); break;
    default: c.FillDiamond(mid, s * 0.55f, s * 0.75f, lp::Color::Hex(0x8fe3ff)); break;
    }
    c.StrokeRoundedRect({3, 3, float(w) - 6, float(h) - 6}, s * 0.12f, 6, lp::Color(1, 1, 1, 0.8f));
    auto tex = c.ToTexture(1);
    std::string png, error;
    lp::Image::EncodePNG(tex->pixels(), tex->width(), tex->height(), png, error);
    return png;
}

// Sleeps up to seconds, waking early when the server stops.
void Nap(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!g_stopping && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

struct Options {
    int port = 0;
    std::string samples = LP_CONFIG_SAMPLES;
    std::string fault;
    double lifetime = 1800;
};

int Usage(const std::string& why) {
    std::fprintf(stderr, "config-server: %s\nusage: config-server [--port N] [--samples DIR] [--fault NAME] [--lifetime SECONDS]\n"
                         "faults: stall trickle oversized redirect-loop garbage wrong-types bad-links\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage(a == "--help" ? "" : "unknown option or missing value: " + a);
        const std::string v = argv[++i];
        char* end = nullptr;
        if (a == "--port") {
            o.port = static_cast<int>(std::strtol(v.c_str(), &end, 10));
            if (*end || o.port < 0 || o.port > 65535) return Usage("--port expects 0 to 65535");
        } else if (a == "--samples") {
            o.samples = v;
        } else if (a == "--fault") {
            o.fault = v;
            static const char* known[] = {"stall", "trickle", "oversized", "redirect-loop", "garbage", "wrong-types", "bad-links"};
            if (std::find(std::begin(known), std::end(known), v) == std::end(known)) return Usage("unknown fault " + v);
        } else if (a == "--lifetime") {
            o.lifetime = std::strtod(v.c_str(), &end);
            if (*end || !(o.lifetime > 0) || o.lifetime > 86400) return Usage("--lifetime expects 1 to 86400 seconds");
        } else {
            return Usage("unknown option " + a);
        }
    }
    const std::string docs = o.samples + (o.fault == "wrong-types" ? "/wrong-types" : o.fault == "bad-links" ? "/bad-links" : "");

    httplib::Server server;
    server.set_keep_alive_max_count(1);
    int port = o.port ? (server.bind_to_port("127.0.0.1", o.port) ? o.port : -1) : server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "config-server: cannot listen on 127.0.0.1:%d\n", o.port);
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // Everything but the happy path goes through here.
    auto misbehave = [&](const httplib::Request& req, httplib::Response& res) {
        if (o.fault == "stall") {
            Nap(o.lifetime);
            res.status = 503;
        } else if (o.fault == "trickle") {
            res.set_chunked_content_provider("application/json", [](size_t sent, httplib::DataSink& sink) {
                Nap(0.5);
                if (g_stopping || sent > 4096) {
                    sink.done();
                    return true;
                }
                return sink.write("[", 1);
            });
        } else if (o.fault == "oversized") {
            res.set_content(std::string(16 * 1024 * 1024, ' ') + "{}", "application/json");
        } else if (o.fault == "redirect-loop") {
            res.set_redirect(base + req.path, 302);
        } else if (o.fault == "garbage") {
            std::string junk;
            for (uint32_t i = 0, x = Hash(req.path); i < 3000; ++i) junk += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
            res.set_content("<html>" + junk, "application/json");
        } else {
            return false;
        }
        return true;
    };

    // Every picture the documents name is drawn before the server answers,
    // so a picture request costs no more than a document.
    std::mutex drawnMutex;
    std::map<std::string, std::string> drawn;
    for (const char* file : {"fullscreen.json", "moreapp.json", "freecoin.json"}) {
        std::string text;
        if (!ReadFile(docs + "/" + file, text)) continue;
        const std::string mark = "{{base}}/pictures/";
        for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += mark.size()) {
            const size_t from = at + mark.size(), dot = text.find('.', from);
            const std::string name = dot == std::string::npos ? "" : text.substr(from, dot - from);
            if (!name.empty() && name != "missing" && !drawn.count(name)) drawn[name] = DrawPicture(name);
        }
    }

    auto document = [&](const std::string& file) {
        return [&, file](const httplib::Request& req, httplib::Response& res) {
            Print(req.method + " " + req.path + " " + req.body);
            if (misbehave(req, res)) return;
            std::string text;
            if (!ReadFile(docs + "/" + file, text)) {
                res.status = 404;
                return;
            }
            res.set_content(ReplaceAll(text, "{{base}}", base), "application/json");
        };
    };
    server.Post("/fullscreen", document("fullscreen.json"));
    server.Post("/moreapp", document("moreapp.json"));
    server.Post("/rateurl", document("rateurl.json"));
    server.Post("/freecoin", document("freecoin.json"));
    server.Get(R"(/pictures/([A-Za-z0-9_-]+)\.(png|jpeg|jpg))", [&](const httplib::Request& req, httplib::Response& res) {
        Print(req.method + " " + req.path);
        if (misbehave(req, res)) return;
        if (req.matches[1] == "missing") {
            res.status = 404;
            return;
        }
        std::lock_guard<std::mutex> lock(drawnMutex);
        std::string& png = drawn[req.matches[1]];
        if (png.empty()) png = DrawPicture(req.matches[1]);
        res.set_content(png, "image/png");
    });

    Print("listening on " + base);
    std::thread stopper([&] {
        Nap(o.lifetime);
        g_stopping = true;
        server.stop();
    });
    server.listen_after_bind();
    g_stopping = true;
    stopper.join();
    return 0;
}
