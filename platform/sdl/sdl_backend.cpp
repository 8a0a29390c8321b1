// The SDL backend: the window with its 4:3 picture, keys, the speaker as a square wave, the
// real clock and the printer file. The only code that includes SDL.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/sdl_keys.h"

// The key values the SDL-free mapping relies on.
static_assert(sdlkey::enter == SDLK_RETURN && sdlkey::escape == SDLK_ESCAPE &&
              sdlkey::backspace == SDLK_BACKSPACE && sdlkey::tab == SDLK_TAB &&
              sdlkey::del == SDLK_DELETE);
static_assert(sdlkey::f1 == SDLK_F1 && sdlkey::f10 == SDLK_F10 && sdlkey::insert == SDLK_INSERT &&
              sdlkey::home == SDLK_HOME && sdlkey::pageUp == SDLK_PAGEUP &&
              sdlkey::end == SDLK_END && sdlkey::pageDown == SDLK_PAGEDOWN &&
              sdlkey::right == SDLK_RIGHT && sdlkey::left == SDLK_LEFT &&
              sdlkey::down == SDLK_DOWN && sdlkey::up == SDLK_UP);
static_assert(sdlkey::keypadEnter == SDLK_KP_ENTER && sdlkey::keypadPeriod == SDLK_KP_PERIOD &&
              sdlkey::Keypad(0) == SDLK_KP_0 && sdlkey::Keypad(1) == SDLK_KP_1 &&
              sdlkey::Keypad(2) == SDLK_KP_2 && sdlkey::Keypad(3) == SDLK_KP_3 &&
              sdlkey::Keypad(4) == SDLK_KP_4 && sdlkey::Keypad(6) == SDLK_KP_6 &&
              sdlkey::Keypad(7) == SDLK_KP_7 && sdlkey::Keypad(8) == SDLK_KP_8 &&
              sdlkey::Keypad(9) == SDLK_KP_9);
static_assert(sdlmod::shift == KMOD_SHIFT && sdlmod::ctrl == KMOD_CTRL && sdlmod::alt == KMOD_ALT &&
              sdlmod::numLock == KMOD_NUM);

namespace {

constexpr int renderIntervalMs = 15;  // at most one picture per display refresh
constexpr int idleStepMs = 10;
constexpr int sampleRate = 44100;
constexpr Sint16 toneAmplitude = 2500;

// Whether the renderer draws without a graphics processor: SDL's own software renderer, or
// OpenGL rasterised by the processor (Mesa's llvmpipe and softpipe, or another software
// rasteriser). Drawing the window surface ourselves is much cheaper then.
bool RendersInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
        return true;
    if (std::string_view(info.name).substr(0, 6) != "opengl" || !SDL_GL_GetCurrentContext())
        return false;
    constexpr unsigned glRendererName = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRendererName) : nullptr;
    if (!name) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    for (const std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (text.find(soft) != std::string_view::npos) return true;
    return false;
}

}  // namespace

struct SdlBackend::State {
    bool video = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // none: the window surface is drawn by the processor
    PictureScaler scaler;              // for the window surface
    int surfaceWidth = 0, surfaceHeight = 0;
    bool surfaceStale = true;                 // to be drawn and shown as a whole (resized, exposed)
    std::vector<std::uint32_t> convertedRow;  // a picture row for a surface of another format
    std::vector<SDL_Rect> changedRects;
    SDL_Texture* picture = nullptr;   // 640 x 350, streamed
    SDL_Texture* upscaled = nullptr;  // the picture times whole factors, then scaled smoothly
    int upscaledWidth = 0, upscaledHeight = 0;
    bool targets = false;  // the renderer can draw into textures
    std::vector<std::uint32_t> frame;
    bool pending = false;  // a picture waits to be shown
    Uint64 lastRenderMs = 0;
    Uint64 lastPumpMs = 0;  // events were last fetched from the window system then
    std::deque<KeyEvent> keys;
    bool audioTried = false;
    SDL_AudioDeviceID audio = 0;
    std::atomic<int> toneHz{0};
    double phase = 0;  // of the square wave, 0..1; used by the audio thread only

    static void FillAudio(void* user, Uint8* stream, int length) {
        State& s = *static_cast<State*>(user);
        auto* samples = reinterpret_cast<Sint16*>(stream);
        const int count = length / static_cast<int>(sizeof(Sint16));
        const int hz = s.toneHz.load(std::memory_order_relaxed);
        if (hz <= 0) {
            std::fill(samples, samples + count, Sint16{0});
            s.phase = 0;
            return;
        }
        const double step = static_cast<double>(hz) / sampleRate;
        for (int i = 0; i < count; ++i) {
            samples[i] = s.phase < 0.5 ? toneAmplitude : static_cast<Sint16>(-toneAmplitude);
            s.phase += step;
            s.phase -= static_cast<int>(s.phase);
        }
    }

    void CreateTextures() {
        if (!renderer) return;
        if (picture) SDL_DestroyTexture(picture);
        if (upscaled) SDL_DestroyTexture(upscaled);
        upscaled = nullptr;
        upscaledWidth = upscaledHeight = 0;
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    screenWidth, screenHeight);
        if (picture) SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    }

    // Shows the last picture in the largest 4:3 rectangle of the window: first enlarged by
    // whole factors without smoothing, then scaled smoothly to the rectangle, so that every
    // pixel keeps the same size and edges stay sharp.
    void Render() {
        pending = false;
        lastRenderMs = SDL_GetTicks64();
        if (!renderer) {
            RenderSurface();
            return;
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Rect target{0, 0, w, h};
        if (w * 3 > h * 4)
            target.w = h * 4 / 3;
        else
            target.h = w * 3 / 4;
        target.x = (w - target.w) / 2;
        target.y = (h - target.h) / 2;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (picture && frame.size() == screenWidth * screenHeight && target.w > 0 && target.h > 0) {
            SDL_UpdateTexture(picture, nullptr, frame.data(), screenWidth * 4);
            const int sx = (target.w + screenWidth - 1) / screenWidth;
            const int sy = (target.h + screenHeight - 1) / screenHeight;
            if (targets && (sx > 1 || sy > 1)) {
                if (upscaledWidth != sx * screenWidth || upscaledHeight != sy * screenHeight) {
                    if (upscaled) SDL_DestroyTexture(upscaled);
                    upscaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                 SDL_TEXTUREACCESS_TARGET, sx * screenWidth,
                                                 sy * screenHeight);
                    if (upscaled) SDL_SetTextureScaleMode(upscaled, SDL_ScaleModeLinear);
                    upscaledWidth = sx * screenWidth;
                    upscaledHeight = sy * screenHeight;
                }
            }
            if (targets && upscaled && (sx > 1 || sy > 1) &&
                SDL_SetRenderTarget(renderer, upscaled) == 0) {
                SDL_RenderCopy(renderer, picture, nullptr, nullptr);
                SDL_SetRenderTarget(renderer, nullptr);
                SDL_RenderCopy(renderer, upscaled, nullptr, &target);
            } else {
                SDL_RenderCopy(renderer, picture, nullptr, &target);
            }
        }
        SDL_RenderPresent(renderer);
    }

    // Shows the last picture through the window surface (fetched anew after a resize): only
    // the rows that changed are scaled, written and sent to the window; the border is cleared
    // only when the whole surface is drawn.
    void RenderSurface() {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface || frame.size() != screenWidth * screenHeight) return;
        const PictureRect target = FitPicture(surface->w, surface->h);
        const bool whole =
            surfaceStale || surface->w != surfaceWidth || surface->h != surfaceHeight;
        if (whole) {
            if (surface->w != surfaceWidth || surface->h != surfaceHeight)
                scaler.SetTarget(target.w, target.h);
            else
                scaler.Invalidate();
            surfaceWidth = surface->w;
            surfaceHeight = surface->h;
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        }
        if (!scaler.Take(frame.data()) && !whole) return;
        const bool direct =
            surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
            surface->format->Gmask == 0x00FF00 && surface->format->Bmask == 0x0000FF;
        if (!direct) convertedRow.resize(static_cast<std::size_t>(target.w));
        changedRects.clear();
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        for (int y = 0; y < target.h; ++y) {
            if (!scaler.RowChanged(y)) continue;
            Uint8* out = pixels + static_cast<std::ptrdiff_t>(target.y + y) * surface->pitch +
                         target.x * surface->format->BytesPerPixel;
            if (direct) {
                scaler.DrawRow(y, reinterpret_cast<std::uint32_t*>(out));
            } else {
                scaler.DrawRow(y, convertedRow.data());
                SDL_ConvertPixels(target.w, 1, SDL_PIXELFORMAT_RGB888, convertedRow.data(),
                                  target.w * 4, surface->format->format, out, surface->pitch);
            }
            if (!changedRects.empty() &&
                changedRects.back().y + changedRects.back().h == target.y + y)
                ++changedRects.back().h;
            else
                changedRects.push_back({target.x, target.y + y, target.w, 1});
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (whole)
            SDL_UpdateWindowSurface(window);
        else if (!changedRects.empty())
            SDL_UpdateWindowSurfaceRects(window, changedRects.data(),
                                         static_cast<int>(changedRects.size()));
        surfaceStale = false;
    }

    // Answers what the window events asked for: the picture shown again, the textures made anew.
    void AfterEvents(bool repaint, bool reset) {
        if (reset) CreateTextures();
        if (repaint || reset) {
            pending = true;
            surfaceStale = true;
        }
    }

    void RenderIfDue() {
        if (pending && SDL_GetTicks64() - lastRenderMs >= renderIntervalMs) Render();
    }
};

SdlBackend::SdlBackend(const char* title) : state(std::make_unique<State>()) {
    State& s = *state;
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
    // Without a display SDL falls back to drivers that show nothing; unless asked for by
    // SDL_VIDEODRIVER, that counts as no window.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_Quit();
        return;
    }
    // Twice the 640 x 480 of the monitor, smaller when the desktop is.
    int width = 1280, height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double fit = std::min({1.0, usable.w * 0.9 / width, usable.h * 0.9 / height});
        width = static_cast<int>(width * fit);
        height = width * 3 / 4;
    }
    s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_RESIZABLE);
    if (s.window) {
        s.renderer = SDL_CreateRenderer(
            s.window, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    }
    // Without a graphics processor the window surface is drawn directly, sent to the window
    // system as it is rather than through a texture.
    bool surface = false;
    if (s.renderer && RendersInSoftware(s.renderer)) {
        SDL_DestroyRenderer(s.renderer);
        s.renderer = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        surface = SDL_GetWindowSurface(s.window) != nullptr;
        if (!surface) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    }
    if (s.renderer) {
        SDL_RendererInfo info;
        s.targets = SDL_GetRendererInfo(s.renderer, &info) == 0 &&
                    (info.flags & SDL_RENDERER_TARGETTEXTURE);
        s.CreateTextures();
    }
    if (!s.window || (!surface && (!s.renderer || !s.picture))) {
        if (s.renderer) SDL_DestroyRenderer(s.renderer);
        if (s.window) SDL_DestroyWindow(s.window);
        s.renderer = nullptr;
        s.window = nullptr;
        SDL_Quit();
        return;
    }
    SDL_SetWindowMinimumSize(s.window, 320, 240);
    SDL_StartTextInput();
    s.video = true;
    s.frame.assign(screenWidth * screenHeight, 0);
    s.Render();
}

SdlBackend::~SdlBackend() {
    State& s = *state;
    if (s.audio) SDL_CloseAudioDevice(s.audio);
    if (s.upscaled) SDL_DestroyTexture(s.upscaled);
    if (s.picture) SDL_DestroyTexture(s.picture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.video || s.audioTried) SDL_Quit();
}

namespace {

void HandleEvent(SdlBackend& backend, const SDL_Event& e, std::deque<KeyEvent>& keys, bool& repaint,
                 bool& reset) {
    switch (e.type) {
        case SDL_QUIT: backend.Exit(0); break;
        case SDL_KEYDOWN:
            if (const std::optional<KeyEvent> key =
                    DosKeyOfKeyDown(e.key.keysym.sym, e.key.keysym.mod))
                keys.push_back(*key);
            break;
        case SDL_TEXTINPUT:
            for (const KeyEvent& key : DosKeysOfText(e.text.text)) keys.push_back(key);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                repaint = true;
            break;
        case SDL_RENDER_TARGETS_RESET: repaint = true; break;
        case SDL_RENDER_DEVICE_RESET: reset = true; break;
        default: break;
    }
}

}  // namespace

void SdlBackend::Present(const std::uint32_t* rgb) {
    State& s = *state;
    if (!s.video) return;
    // Shown by the next event poll or wait once the display is due, so that drawing the window
    // counts against the wait that follows instead of lengthening it.
    std::copy(rgb, rgb + screenWidth * screenHeight, s.frame.begin());
    s.pending = true;
}

bool SdlBackend::NextKeyEvent(KeyEvent& key) {
    State& s = *state;
    // Events are fetched from the window system at most once a millisecond: wait loops poll
    // right after the wait that fetched them.
    if (s.video && s.keys.empty() && SDL_GetTicks64() != s.lastPumpMs) {
        s.lastPumpMs = SDL_GetTicks64();
        SDL_Event e;
        bool repaint = false, reset = false;
        while (SDL_PollEvent(&e)) HandleEvent(*this, e, s.keys, repaint, reset);
        s.AfterEvents(repaint, reset);
        s.RenderIfDue();
    }
    if (s.keys.empty()) return false;
    key = s.keys.front();
    s.keys.pop_front();
    return true;
}

void SdlBackend::SleepMs(int ms) {
    State& s = *state;
    if (!s.video) {
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
        return;
    }
    // Waits for events until the deadline, handling each as it comes, so that a key or a
    // closed window is seen at once and a present held back for the display is made on time.
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(ms, 0));
    for (;;) {
        s.RenderIfDue();
        const Uint64 now = SDL_GetTicks64();
        if (now >= deadline) return;
        Uint64 wait = deadline - now;
        if (s.pending) {
            const Uint64 sinceRender = std::min<Uint64>(now - s.lastRenderMs, renderIntervalMs);
            wait = std::min<Uint64>(wait, std::max<Uint64>(1, renderIntervalMs - sinceRender));
        }
        SDL_Event e;
        const bool got = SDL_WaitEventTimeout(&e, static_cast<int>(wait));
        s.lastPumpMs = SDL_GetTicks64();
        if (!got) continue;
        bool repaint = false, reset = false;
        do HandleEvent(*this, e, s.keys, repaint, reset);
        while (SDL_PollEvent(&e));
        s.AfterEvents(repaint, reset);
    }
}

// A key or a window event ends the step at once, so it may be longer than the headless one:
// fewer wake-ups keep a waiting program near zero processor time.
void SdlBackend::Idle() {
    SleepMs(idleStepMs);
}

void SdlBackend::SetTone(int frequencyHz) {
    State& s = *state;
    if (frequencyHz > 0 && !s.audioTried) {
        s.audioTried = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = sampleRate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 512;
            want.callback = &State::FillAudio;
            want.userdata = &s;
            s.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (s.audio) SDL_PauseAudioDevice(s.audio, 0);
        }
    }
    // Frequencies beyond hearing or the sample rate are silence, as the speaker would be.
    s.toneHz.store(frequencyHz > 0 && frequencyHz < sampleRate / 2 ? frequencyHz : 0);
}

std::int64_t SdlBackend::TimeOfDayMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 +
           now.tv_nsec / 1000000;
}

Date SdlBackend::Today() {
    const std::time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

void SdlBackend::Exit(int code) {
    State& s = *state;
    if (s.audio) SDL_CloseAudioDevice(s.audio);
    s.audio = 0;
    if (s.video || s.audioTried) SDL_Quit();
    s.video = false;
    std::fflush(stdout);
    std::exit(code);
}

bool SdlBackend::CanOpenWindow() {
    return state->video;
}

std::ptrdiff_t SdlBackend::PrinterWrite(std::string_view bytes) {
    return WriteToPrinterFile(bytes);
}

void SdlBackend::WriteStdout(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
