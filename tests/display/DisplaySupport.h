#pragma once
// Shared by the tests that run the real program on an X display of its own (Xvfb): child
// processes, the display and what its screen shows, the program's environment and settings.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace wt_display {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the waits allow, each set by the work it covers and many times what that work takes
// on one loaded core, never by how fast the machine is expected to be.
// The server's start until it accepts connections.
inline constexpr std::chrono::seconds kServerStart{30};
// The program's start, its one-second start timer and its first progress report, or the
// whole computation of a default grid (300 x 300 cells, seven slits in each grating).
inline constexpr std::chrono::seconds kStartUp{30};
// The program's answer to one input (a move, a click, keys): a repaint of the chart, a menu,
// a dialog, a picture of the chart written.
inline constexpr std::chrono::seconds kAnswer{30};
// One percent of the longest work the accepted settings allow, where nothing but the percent
// shows that it goes on: 163 of the 2-D picture's 16384 starts, each some 130000 steps, half a
// minute on one processor shared with the display server and the screenshots.
inline constexpr std::chrono::seconds kOnePercentOfTheLongestWork{300};
// The program's end once its display is gone: it looks at its events at least every tenth of
// a second of work.
inline constexpr std::chrono::seconds kEndAfterLoss{20};

// Polls cond every poll until it holds or the limit passes.
inline bool WaitFor(const std::function<bool()>& cond, std::chrono::milliseconds limit,
                    std::chrono::milliseconds poll = 50ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (cond()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(poll);
    }
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
    return false;
}

// The screen as the server keeps it in its framebuffer file (XWD format): read anew, it
// shows what the display shows at that moment. Colours as 0xRRGGBB.
struct TScreenPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

inline uint32_t XwdField(const std::string& file, int index) {
    const size_t at = size_t(index) * 4;
    return uint32_t(uint8_t(file[at])) << 24 | uint32_t(uint8_t(file[at + 1])) << 16 |
           uint32_t(uint8_t(file[at + 2])) << 8 | uint32_t(uint8_t(file[at + 3]));
}

// False when the file is not a 32-bit true-colour screen as the server writes it.
inline bool ReadScreen(const fs::path& framebuffer, TScreenPicture& picture) {
    const std::string file = ReadFile(framebuffer);
    if (file.size() < 100) return false;
    const uint32_t headerSize = XwdField(file, 0), width = XwdField(file, 4), height = XwdField(file, 5);
    const uint32_t lsbFirst = XwdField(file, 7) == 0, bitsPerPixel = XwdField(file, 11);
    const uint32_t bytesPerLine = XwdField(file, 12), colours = XwdField(file, 19);
    if (bitsPerPixel != 32 || !lsbFirst || XwdField(file, 14) != 0xFF0000 || XwdField(file, 15) != 0xFF00 ||
        XwdField(file, 16) != 0xFF || width == 0 || width > 16384 || height > 16384 || bytesPerLine < width * 4)
        return false;
    const size_t data = size_t(headerSize) + size_t(colours) * 12;
    if (file.size() < data + size_t(bytesPerLine) * height) return false;
    picture.Width = int(width);
    picture.Height = int(height);
    picture.Pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const char* p = &file[data + size_t(y) * bytesPerLine + size_t(x) * 4];
            picture.Pixels[size_t(y) * width + x] =
                uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16;
        }
    return true;
}

// The program's window on the black root: the box around every pixel that is not black.
struct TArea {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;   // right and bottom exclusive
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

inline TArea WindowArea(const TScreenPicture& screen) {
    TArea a{screen.Width, screen.Height, 0, 0};
    for (int y = 0; y < screen.Height; ++y)
        for (int x = 0; x < screen.Width; ++x)
            if (screen.At(x, y) != 0) {
                a.Left = std::min(a.Left, x);
                a.Top = std::min(a.Top, y);
                a.Right = std::max(a.Right, x + 1);
                a.Bottom = std::max(a.Bottom, y + 1);
            }
    return a;
}

// The status line, the window's bottom 29 pixels, shows text: dark pixels inside its bevel.
// It is empty until a computation reports its first progress ("time = 0 sec (0.0 min)").
inline bool StatusLineShowsText(const TScreenPicture& screen) {
    const TArea w = WindowArea(screen);
    if (w.Empty() || w.Bottom - w.Top < 40) return false;
    for (int y = w.Bottom - 25; y < w.Bottom - 4; ++y)
        for (int x = w.Left + 5; x < w.Right - 5; ++x) {
            const uint32_t c = screen.At(x, y);
            if ((c >> 16 & 0xFF) < 0x60 && (c >> 8 & 0xFF) < 0x60 && (c & 0xFF) < 0x60) return true;
        }
    return false;
}

// The chart shows the surface: its palette runs from maroon through red to lime, colours
// that nothing of the busy view or the panel has.
inline bool SurfaceShown(const TScreenPicture& screen) {
    const TArea w = WindowArea(screen);
    size_t coloured = 0;
    for (int y = w.Top; y < w.Bottom; ++y)
        for (int x = w.Left; x < w.Right; ++x) {
            const int r = int(screen.At(x, y) >> 16 & 0xFF), g = int(screen.At(x, y) >> 8 & 0xFF);
            const int b = int(screen.At(x, y) & 0xFF);
            if (std::max(r, g) >= 0x80 && std::abs(r - g) >= 0x60 && b < 0x40) ++coloured;
        }
    return coloured >= 100;
}

// A child process; killed and reaped if the test leaves early.
class TChild {
public:
    TChild() = default;
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;
    ~TChild() {
        if (FPid > 0 && !FReaped) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
    }
    // argv[0] is looked up on PATH; extraFd, if any, becomes the child's descriptor 3.
    void Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const fs::path& cwd, const fs::path& log, int extraFd = -1) {
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        FPid = ::fork();
        if (FPid == 0) {
            int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (out >= 0) { ::dup2(out, 1); ::dup2(out, 2); }
            if (extraFd >= 0) ::dup2(extraFd, 3);
            if (::chdir(cwd.c_str()) != 0) ::_exit(126);
            ::execvpe(args[0], args.data(), envp.data());
            ::_exit(127);
        }
    }
    pid_t Pid() const { return FPid; }
    // The wait status once the child ended within the limit.
    bool Ended(std::chrono::milliseconds limit, int& status) {
        const bool ended = WaitFor([&] {
            if (FReaped) return true;
            if (::waitpid(FPid, &FStatus, WNOHANG) == FPid) FReaped = true;
            return FReaped;
        }, limit);
        status = FStatus;
        return ended;
    }
    // Processor time used so far, all threads, in clock ticks.
    long long CpuTicks() const {
        std::string stat = ReadFile("/proc/" + std::to_string(FPid) + "/stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream rest(stat.substr(close + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::atoll(field.c_str());
            if (i == 15) stime = std::atoll(field.c_str());
        }
        return utime + stime;
    }

private:
    pid_t FPid = -1;
    bool FReaped = false;
    int FStatus = 0;
};

inline std::vector<std::string> ProgramEnvironment(const std::string& display, const fs::path& runtime) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string key = kv.substr(0, kv.find('='));
        if (key == "DISPLAY" || key == "QT_QPA_PLATFORM" || key == "WAYLAND_DISPLAY" || key == "XDG_RUNTIME_DIR")
            continue;
        env.push_back(kv);
    }
    env.push_back("DISPLAY=:" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    return env;
}

// A whole settings file as the program writes it: the grid, and G2 at L Talbot lengths with
// the given slit counts.
inline std::string Settings(int nx, int nz, const std::string& L = "0.5", int slits = 7, int slits1 = 7) {
    return "[PARAMETERS]\nmass=9.1095E-31\nlambda=1E-8\nL=" + L + "\nslits=" + std::to_string(slits) +
           "\nd=1E-8\nslite width=1E-8\nsigma0=2E-9\nslits1=" + std::to_string(slits1) +
           "\nd1=1E-8\nslite width1=1E-8\nsigma1=2E-9\n"
           "[AXIS]\nX-scale=1:1\nZ-scale=1:1\nP-scale=1:1\n"
           "[2D]\nnx=" + std::to_string(nx) + "\nnz=" + std::to_string(nz) + "\nnxb=150\ndxb=0.5\nstep=1\nnzt=1\n";
}

// The real program in a folder of its own on an X display of its own.
class ProgramOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OnPath("Xvfb")) << "Xvfb is not installed (tools/setup.sh installs it)";
        char tmpl[] = "/tmp/wt-display-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        FRoot = tmpl;
        FBin = FRoot / "bin";
        fs::create_directories(FBin);
        fs::create_directories(FRoot / "runtime");
        fs::permissions(FRoot / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        // A private copy: the program keeps its settings beside itself.
        fs::copy_file(WT_PROGRAM, FBin / "wavetrellis");
        StartDisplay();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "program output:\n" << ReadFile(FRoot / "program.log");
        FProgram.reset();
        FServer.reset();
        std::error_code ec;
        fs::remove_all(FRoot, ec);
    }

    // The server picks a free display itself and names it once it accepts connections.
    void StartDisplay() {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        FServer = std::make_unique<TChild>();
        // The screen in a file the tests read (-fbdir), on a black root (-br). The server does not
        // reset when its last client leaves (-noreset): a program started just after another ended
        // would otherwise find no server to connect to while it resets.
        FServer->Start({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0",
                        FScreenSize + "x24", "-br", "-fbdir", FRoot.string()},
                       ProgramEnvironment("0", FRoot / "runtime"), FRoot, FRoot / "xvfb.log", fds[1]);
        ::close(fds[1]);
        std::string number;
        pollfd pfd{fds[0], POLLIN, 0};
        const bool named = WaitFor([&] {
            if (::poll(&pfd, 1, 0) > 0) {
                char c;
                if (::read(fds[0], &c, 1) != 1) return true;
                if (c == '\n') return true;
                number += c;
            }
            return false;
        }, kServerStart);
        ::close(fds[0]);
        ASSERT_TRUE(named && !number.empty()) << ReadFile(FRoot / "xvfb.log");
        FDisplay = number;
    }

    // What the display shows now; an empty picture when the server's file is unreadable.
    TScreenPicture Screen() const {
        TScreenPicture picture;
        if (!ReadScreen(FRoot / "Xvfb_screen0", picture)) picture = TScreenPicture{};
        return picture;
    }
    bool Shows(bool (*what)(const TScreenPicture&)) const {
        const TScreenPicture picture = Screen();
        return picture.Width > 0 && what(picture);
    }

    void StartProgram() {
        FProgram = std::make_unique<TChild>();
        FProgram->Start({(FBin / "wavetrellis").string()}, ProgramEnvironment(FDisplay, FRoot / "runtime"), FBin,
                        FRoot / "program.log");
    }


    fs::path FRoot, FBin;
    std::string FDisplay;
    // The screen's size, set before SetUp.
    std::string FScreenSize = "1280x1024";
    std::unique_ptr<TChild> FServer, FProgram;
};

// A place on the screen.
struct TGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// The program's main window driven and watched with the X tools (xdotool, import).
class WindowOnDisplay : public ProgramOnDisplay {
protected:
    void SetUp() override {
        ProgramOnDisplay::SetUp();
        if (HasFatalFailure()) return;
        for (const char* tool : {"xdotool", "import"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup.sh installs it)";
    }

    // A command on the test's display; its standard output.
    std::string Run(const std::string& command) {
        const std::string line = "DISPLAY=:" + FDisplay + " " + command + " 2>>" + (FRoot / "tools.log").string();
        std::string out;
        if (FILE* p = ::popen(line.c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, p)) out += buf;
            ::pclose(p);
        }
        return out;
    }
    // The program has gone idle: over the span (more than one step of any timer it may have
    // armed) it used at most a tenth of a core. Not nothing: a blinking text cursor costs a
    // little at each blink, many times more under a sanitizer; a computation or a rebuild takes
    // all it gets.
    void WaitIdle(std::chrono::milliseconds span = 300ms) {
        const long long allowed = std::max<long long>(1, span.count() * ::sysconf(_SC_CLK_TCK) / 10000);
        ASSERT_TRUE(WaitFor([&] {
            const long long before = FProgram->CpuTicks();
            std::this_thread::sleep_for(span);
            return FProgram->CpuTicks() - before <= allowed;
        }, 60s)) << "the program never went idle";
    }
    // The window id a search command prints, alone: a trailing newline would end the command
    // line it is put into.
    std::string WindowId(const std::string& search) {
        std::string id = Run(search);
        id.erase(id.find_last_not_of('\n') + 1);
        return id;
    }
    // Keys typed next go to the window of that title: it holds the keyboard. False when no such
    // window came within the answer time.
    bool Focus(const std::string& title) {
        return WaitFor([&] {
            Run("xdotool search --name '^" + title + "$' windowfocus");
            return Run("xdotool getwindowfocus getwindowname") == title + "\n";
        }, kAnswer);
    }
    std::string MainWindowId() { return WindowId("xdotool search --name '^Wavetrellis v. 2.28$' | head -1"); }
    // The main window's place on the screen.
    TGeometry Window() {
        TGeometry g;
        const std::string id = MainWindowId();
        EXPECT_FALSE(id.empty()) << "no main window";
        const std::string shell = Run("xdotool getwindowgeometry --shell " + id);
        std::sscanf(shell.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &g.X, &g.Y, &g.Width, &g.Height);
        return g;
    }
    // The chart's area: the window without the parameter panel (right) and the status line.
    TGeometry Chart() {
        TGeometry w = Window();
        return {w.X, w.Y, w.Width - kPanelWidth, w.Height - kStatusHeight};
    }
    // A point of the parameter panel, from the panel's top left corner, on the screen.
    std::string PanelPoint(int x, int y) {
        const TGeometry w = Window();
        return std::to_string(w.X + w.Width - kPanelWidth + x) + " " + std::to_string(w.Y + y);
    }
    // The area's pixels as raw RGB.
    std::string Shot(const TGeometry& c) {
        const fs::path file = FRoot / "shot.rgb";
        fs::remove(file);
        Run("import -window root -crop " + std::to_string(c.Width) + "x" + std::to_string(c.Height) + "+" +
            std::to_string(c.X) + "+" + std::to_string(c.Y) + " -depth 8 rgb:" + file.string());
        return ReadFile(file);
    }
    // The same from the server's screen file: milliseconds where the tool takes a tenth of a
    // second, so a change that lasts less than a second is seen too.
    std::string QuickShot(const TGeometry& c) const {
        const TScreenPicture screen = Screen();
        std::string rgb;
        rgb.reserve(size_t(std::max(c.Width, 0)) * size_t(std::max(c.Height, 0)) * 3);
        for (int y = std::max(c.Y, 0); y < std::min(c.Y + c.Height, screen.Height); ++y)
            for (int x = std::max(c.X, 0); x < std::min(c.X + c.Width, screen.Width); ++x) {
                const uint32_t p = screen.At(x, y);
                rgb += char(p >> 16 & 0xFF);
                rgb += char(p >> 8 & 0xFF);
                rgb += char(p & 0xFF);
            }
        return rgb;
    }
    static size_t DifferentPixels(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return std::max(a.size(), b.size()) / 3;
        size_t n = 0;
        for (size_t i = 0; i + 2 < a.size(); i += 3) n += a.compare(i, 3, b, i, 3) != 0;
        return n;
    }
    // The busy view's percent and bar, in the window's top left part.
    TGeometry BusyView() {
        const TGeometry w = Window();
        return {w.X, w.Y + 370, std::min(w.Width - kPanelWidth, 760), 90};
    }
    // The busy view on white, not the chart or the picture: white with a little dark text.
    static bool BusyViewShown(const std::string& rgb) {
        size_t white = 0, dark = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            const auto r = uint8_t(rgb[i]), g = uint8_t(rgb[i + 1]), b = uint8_t(rgb[i + 2]);
            white += r == 0xFF && g == 0xFF && b == 0xFF;
            dark += r < 0x40 && g < 0x40 && b < 0x40;
        }
        return !rgb.empty() && white >= rgb.size() / 3 * 8 / 10 && dark >= 100;
    }
    // The program's windows on screen: the main window and any open menu or list.
    int VisibleWindows() {
        std::istringstream ids(Run("xdotool search --onlyvisible --class '^wavetrellis$'"));
        int n = 0;
        for (std::string id; std::getline(ids, id);) n += !id.empty();
        return n;
    }

    static constexpr int kPanelWidth = 272, kStatusHeight = 29;
};

}  // namespace wt_display
