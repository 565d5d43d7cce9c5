#include "platform/sdl/Window.h"

#include <algorithm>
#include <array>
#include <string>

#include "FontLibrary.h"
#include "SceneRenderer.h"
#include "SdlHandles.h"
#include "platform/Log.h"
#include "platform/ScreenCapture.h"
#include "platform/WindowCloseGuard.h"
#include "platform/WindowMode.h"
#include "platform/World.h"
#include "platform/sdl/Bitmap.h"
#include "platform/sdl/WindowInput.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/Screen.h"

namespace platform::sdl {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
// How long an idle loop waits for input before it runs the next frame (timers still fire on time within it).
constexpr int kIdleWaitMilliseconds = 50;
// The longest frame the world is told about, so a stall (a dragged window) does not jump animations.
constexpr double kLongestFrameSeconds = 0.1;

// Draws the world into the window, skipping frames whose picture is already on screen.
class WindowView : public WorldSystem, public ScreenCapture {
  public:
    WindowView(SdlPtr<SDL_Window> window, SdlPtr<SDL_Renderer> renderer, bool software,
               std::shared_ptr<FontLibrary> fonts)
        : mWindow(std::move(window)), mRenderer(std::move(renderer)) {
        mScene = std::make_unique<SceneRenderer>(mRenderer.get(), software, true, std::move(fonts));
    }
    ~WindowView() override { close(); }

    void render(World& world) override {
        mPresented = false;
        if (!mScene) return;
        std::uint64_t picture = mScene->gather(world);
        if (picture == mOnScreen && !mStale) return;
        mScene->draw();
        SDL_RenderPresent(mRenderer.get());
        mOnScreen = picture;
        mStale = false;
        mPresented = true;
    }
    void endFrame(World&) override {
        if (mScene) mScene->endFrame();
    }

    // Draws the last gathered frame again into the back buffer and reads it, without showing it; the
    // next frame then draws and shows as usual.
    bool savePng(const std::filesystem::path& file, std::string* error) const override {
        if (!mScene) {
            if (error) *error = "the window is closed";
            return false;
        }
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(mRenderer.get(), &width, &height);
        Bitmap picture(width, height);
        mScene->draw();
        mStale = true;
        if (SDL_RenderReadPixels(mRenderer.get(), nullptr, kRgbaFormat, picture.bytes().data(), width * 4) !=
            0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        return sdl::savePng(picture, file, error);
    }

    // The window's contents were lost (exposed, resized): the next frame draws whatever it shows.
    void invalidate() { mStale = true; }
    bool presented() const { return mPresented; }
    SDL_Window* window() const { return mWindow.get(); }
    SDL_Renderer* renderer() const { return mRenderer.get(); }
    // Textures before their renderer, the renderer before its window.
    void close() {
        mScene.reset();
        mRenderer.reset();
        mWindow.reset();
    }

  private:
    SdlPtr<SDL_Window> mWindow;
    SdlPtr<SDL_Renderer> mRenderer;
    std::unique_ptr<SceneRenderer> mScene;
    std::uint64_t mOnScreen = 0;
    mutable bool mStale = true;
    bool mPresented = false;
};

// The game's own key for SDL's; keys it has no use for are Unknown.
Key keyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return Key::Unknown;
    }
}

void followWindowSize(World& world, WindowView& view, WindowInput& input) {
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(view.window(), &width, &height);
    SDL_GetRendererOutputSize(view.renderer(), &pixelWidth, &pixelHeight);
    Vec2 pixels{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    input.setWindowSize({static_cast<float>(width), static_cast<float>(height)}, pixels);
    Screen::of(world).setSize(pixels);
    view.invalidate();
}

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 360;

bool isFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// The desktop's usable areas, one per display.
std::vector<WindowPlacement> displayAreas() {
    std::vector<WindowPlacement> areas;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return areas;
}

// The remembered placement, kept visible on the displays there are now.
void restorePlacement(SDL_Window* window, const WindowMode& mode) {
    if (!mode.placement()) return;
    WindowPlacement fitted = fitOnDisplays(*mode.placement(), displayAreas(), kMinimumWidth, kMinimumHeight);
    SDL_SetWindowSize(window, fitted.width, fitted.height);
    SDL_SetWindowPosition(window, fitted.x, fitted.y);
}

// A fullscreen or maximised window's size is not the one to come back to.
void reportPlacement(SDL_Window* window, WindowMode& mode) {
    if ((SDL_GetWindowFlags(window) &
         (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
        return;
    WindowPlacement placement;
    SDL_GetWindowPosition(window, &placement.x, &placement.y);
    SDL_GetWindowSize(window, &placement.width, &placement.height);
    mode.reportPlacement(placement);
}

void applyFullscreen(SDL_Window* window, WindowMode& mode, bool fullscreen) {
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::warning(log::message("Window", "applyFullscreen", SDL_GetError()));
    // Without a window manager nobody gives the window its old size back; the last windowed place is it.
    if (!fullscreen && !isFullscreen(window)) restorePlacement(window, mode);
    mode.reportFullscreen(isFullscreen(window));
}

// The system's pointer shapes, made once per run and freed with it.
class Cursors {
  public:
    ~Cursors() {
        for (SDL_Cursor* cursor : mMade)
            if (cursor) SDL_FreeCursor(cursor);
    }
    void show(CursorKind kind) {
        if (kind == mShown) return;
        mShown = kind;
        size_t index = static_cast<size_t>(kind);
        if (!mMade[index])
            mMade[index] = SDL_CreateSystemCursor(kind == CursorKind::Hand ? SDL_SYSTEM_CURSOR_HAND
                                                                           : SDL_SYSTEM_CURSOR_ARROW);
        if (mMade[index]) SDL_SetCursor(mMade[index]);
    }

  private:
    std::array<SDL_Cursor*, 2> mMade{};
    CursorKind mShown = CursorKind::Arrow;
};

void handle(const SDL_Event& event, World& world, WindowView& view, WindowInput& input) {
    auto point = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    switch (event.type) {
        case SDL_QUIT:
            // A match under way asks first (its pause dialog); the next close goes through.
            if (world.instance<WindowCloseGuard>().mayClose()) input.close();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    followWindowSize(world, view, input);
                    reportPlacement(view.window(), world.instance<WindowMode>());
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    reportPlacement(view.window(), world.instance<WindowMode>());
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    input.mouseLeft();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    view.invalidate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    input.focusChanged(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.focusChanged(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    input.minimizedChanged(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    input.minimizedChanged(false);
                    view.invalidate();
                    break;
                default:
                    break;
            }
            break;
        // Mouse events SDL makes up from touches are skipped: the finger events carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input.mouseDown(point(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input.mouseUp(point(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.mouseMove(point(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.wheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            }
            break;
        case SDL_FINGERDOWN:
            input.fingerDown(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
            break;
        case SDL_FINGERMOTION:
            input.fingerMove(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
            break;
        case SDL_FINGERUP:
            input.fingerUp(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            if (event.key.keysym.sym == SDLK_F11) {
                // The window's own key: the game only hears that the mode changed.
                if (down && !event.key.repeat) world.instance<WindowMode>().toggleFullscreen();
                break;
            }
            if (event.key.keysym.sym == SDLK_AC_BACK) {
                if (down && !event.key.repeat) input.backKey();
                break;
            }
            const Uint16 mod = event.key.keysym.mod;
            const Modifiers modifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
            input.key(keyOf(event.key.keysym.sym), modifiers, down, event.key.repeat != 0);
            break;
        }
        case SDL_TEXTINPUT:
            input.text(event.text.text);
            break;
        default:
            break;
    }
}

// SDL falls back to drivers that open no visible window when there is no display; those only count when
// asked for by name (SDL_VIDEODRIVER), as tests of the window loop do.
bool invisible(const char* driver) {
    std::string name = driver ? driver : "";
    return name == "offscreen" || name == "dummy" || name == "evdev";
}
bool showsNothing(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return invisible(driver) && (!asked || std::string(asked) != driver);
}

double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

struct Window::Parts {
    WindowOptions options;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
    bool software = false;
    bool vsync = false;

    ~Parts() {
        renderer.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

Window::Window(std::unique_ptr<Parts> parts) : mParts(std::move(parts)) {}

Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::ostream& errors) {
    auto noDisplay = [&errors](const char* what) -> std::unique_ptr<Window> {
        errors << "ginrummy: cannot open a window (" << what << ": " << SDL_GetError()
               << "); use --screenshot FILE to draw offscreen, or --headless to run without a display\n";
        return nullptr;
    };
    // Without a runtime folder no Wayland display can be reached, and trying prints a stray line.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay("no display");
    // From here on the parts quit the video again, whatever happens.
    auto parts = std::make_unique<Parts>();
    parts->options = options;
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_SetError("only the invisible \"%s\" video driver is available", SDL_GetCurrentVideoDriver());
        return noDisplay("no display");
    }
    parts->window.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
        std::max(1, options.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!parts->window) return noDisplay("no window");
    SDL_SetWindowMinimumSize(parts->window.get(), kMinimumWidth, kMinimumHeight);
    // The invisible drivers have no graphics card behind them: draw in software there straight away.
    if (invisible(SDL_GetCurrentVideoDriver()))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        parts->renderer.reset(SDL_CreateRenderer(parts->window.get(), -1,
                                                 SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!parts->renderer)
        parts->renderer.reset(SDL_CreateRenderer(parts->window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!parts->renderer) return noDisplay("no renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(parts->renderer.get(), &info);
    parts->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    parts->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<Window>(new Window(std::move(parts)));
}

void Window::run(World& world) {
    if (!mParts->window) return;  // ran before: the window is closed
    bool vsync = mParts->vsync;
    // Shown only once it stands where it stood last time, so it does not jump.
    SDL_Window* window = mParts->window.get();
    WindowMode& mode = world.instance<WindowMode>();
    restorePlacement(window, mode);
    SDL_ShowWindow(window);
    if (mode.fullscreen()) applyFullscreen(window, mode, true);
    mode.attach([window, &mode](bool fullscreen) { applyFullscreen(window, mode, fullscreen); });
    Cursors cursors;
    WindowInput input(world);
    auto* view = world.addSystem(std::make_unique<WindowView>(
        std::move(mParts->window), std::move(mParts->renderer), mParts->software, useFontMeasurer(world)));
    world.setScreenCapture(view);
    followWindowSize(world, *view, input);
    SDL_StartTextInput();

    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0;
    bool idle = false;
    while (!world.quitRequested()) {
        SDL_Event event;
        if (idle && SDL_WaitEventTimeout(&event, kIdleWaitMilliseconds)) handle(event, world, *view, input);
        while (SDL_PollEvent(&event))
            handle(event, world, *view, input);
        if (world.quitRequested()) break;

        Uint64 frameStart = SDL_GetPerformanceCounter();
        double delta = std::min(kLongestFrameSeconds, secondsSince(last));
        last = frameStart;
        world.step(static_cast<float>(delta));
        cursors.show(InputSystem::of(world).cursor());
        elapsed += delta;
        if (mParts->options.afterFrame) mParts->options.afterFrame(*this);
        if (mParts->options.seconds > 0 && elapsed >= mParts->options.seconds) break;

        idle = !view->presented();
        // Vsync paces drawn frames; otherwise the loop waits out the rest of the frame itself.
        if (!idle && !vsync) {
            double rest = kFrameSeconds - secondsSince(frameStart);
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
    SDL_StopTextInput();
    mode.detach();
    input.close();
    view->close();
}

void Window::postMouse(Mouse action, float x, float y) {
    SDL_Event event{};
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (action == Mouse::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = px;
        event.motion.y = py;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.type = action == Mouse::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == Mouse::Press ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = px;
        event.button.y = py;
    }
    SDL_PushEvent(&event);
}

void Window::postClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void Window::postFullscreenKey() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_F11;
    event.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&event);
}

}  // namespace platform::sdl
